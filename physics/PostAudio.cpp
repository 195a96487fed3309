/*
 * Compares the touching collider's layer with the ball's and plays the effect at the post's
 * position, not the contact point.
 */
#include "physics/PostAudio.h"

#include "audio/AudioManager.h"
#include "physics/Layers.h"

#include "engine/core/Collision.h"
#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(PostAudio)

void PostAudio::onCollisionEnter(const engine::Collision& _collision) {
    if (_collision.layer == Layers::Ball) {
        AudioManager::playEffectAt(AudioID::Missed, transform().position());
    }
}
