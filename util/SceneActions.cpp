/*
 * Calls component methods by name, singly or from a list. A name maps to the invokers registered
 * under it; the list keeps targets and names side by side and hands each live pair to
 * SceneActions::invoke.
 */
#include "util/SceneActions.h"

#include "engine/core/Log.h"

#include <map>

namespace {
std::map<std::string, std::vector<SceneActions::Invoker>, std::less<>>& invokers() {
    // std::less<> lets find take a string_view without building a string.
    static std::map<std::string, std::vector<SceneActions::Invoker>, std::less<>> table;
    return table;
}
} // namespace

bool SceneActions::addInvoker(std::string_view _method, Invoker _invoker) {
    invokers()[std::string(_method)].push_back(std::move(_invoker));
    // The constant result gives the registration macro a value to initialise its static bool with.
    return true;
}

bool SceneActions::has(std::string_view _method) {
    return invokers().find(_method) != invokers().end();
}

bool SceneActions::invoke(engine::Component& _target, std::string_view _method) {
    auto it = invokers().find(_method);
    if (it != invokers().end()) {
        for (const Invoker& invoker : it->second) {
            // Invokers are tried in registration order until one accepts the target. The check is
            // a dynamic_cast, so one registered for a base type also accepts derived components.
            if (invoker(_target)) {
                return true;
            }
        }
    }
    engine::log::warning("scene action " + std::string(_method) + " is not offered by " +
                         std::string(_target.typeName()));
    return false;
}

void SceneActionList::add(engine::Component* _target, std::string _method) {
    m_targets.emplace_back(_target);
    m_methods.push_back(std::move(_method));
}

bool SceneActionList::invoke(std::size_t _index) const {
    // describe passes the two lists as separate fields, so their lengths may differ: with three
    // methods and two targets, index 2 returns false.
    if (_index >= m_methods.size() || _index >= m_targets.size()) {
        return false;
    }
    engine::Component* target = m_targets[_index].get();
    if (!target) {
        return false;
    }
    return SceneActions::invoke(*target, m_methods[_index]);
}

void SceneActionList::invoke() const {
    for (std::size_t i = 0; i < m_methods.size(); ++i) {
        // The result is ignored, so a failed entry does not stop those after it.
        invoke(i);
    }
}

void SceneActionList::clear() {
    m_targets.clear();
    m_methods.clear();
}

void SceneActionList::describe(engine::FieldVisitor& _f, std::string_view _name) {
    const std::string name(_name);
    _f.field(name + "Targets", m_targets);
    _f.field(name + "Methods", m_methods);
}
