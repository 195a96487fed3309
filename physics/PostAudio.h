#pragma once
// On a goal post: the ball hitting it rings out (Missed). Other contacts stay quiet.
#include "engine/core/Component.h"

class PostAudio : public engine::Component {
public:
    void onCollisionEnter(const engine::Collision& _collision) override;
};
