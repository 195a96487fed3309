/*
 * Places a copy of the pitch template under this object on waking and keeps a reference to it;
 * without a template, pitch() stays null.
 */
#include "match/PitchLoader.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

BB_REGISTER_COMPONENT(PitchLoader)

void PitchLoader::describe(engine::FieldVisitor& f) { f.field("template", pitchTemplate); }

void PitchLoader::awake() {
    engine::Template* tpl = engine::Resources::load(pitchTemplate);
    if (!tpl) {
        return; // Resources has said what is missing
    }
    engine::GameObject* copy = engine::instantiate(*tpl, &transform());
    // The copy carries the template root's name, whatever instantiate called it.
    copy->setName(tpl->root()->name());
    m_pitch = copy;
}
