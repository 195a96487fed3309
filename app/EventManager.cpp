/*
 * Keeps one listener list per command in a table on a single scene component, reached through
 * static functions. Registering and raising find the component on first use and remember it, while
 * removing and counting use only the remembered one. A raised command first passes the installed
 * CommandWatch, then goes to a copy of its list.
 */
#include "app/EventManager.h"

#include "app/CommandWatch.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"

BB_REGISTER_COMPONENT(EventManager)

EventManager* EventManager::instance() {
    if (EventManager* stored = s_eventManager.get()) {
        return stored;
    }
    EventManager* found = engine::findObjectOfType<EventManager>();
    if (!found) {
        engine::log::error("One active EventManager must exist in the scene");
        return nullptr;
    }
    s_eventManager = found;
    found->Init();
    return found;
}

void EventManager::Init() {
    // Init may run again on a bus in use; the flag keeps that from wiping registered listeners.
    if (!m_initialized) {
        m_eventDictionary.clear();
        m_initialized = true;
    }
}

engine::Event<>* EventManager::listFor(VelkorEvent _event) {
    EventManager* bus = instance();
    if (!bus) {
        return nullptr;
    }
    // The index operator creates an empty list for a command seen for the first time. Map entries
    // stay in place when others are added, so the pointer remains valid.
    return &bus->m_eventDictionary[_event];
}

engine::Event<>* EventManager::existingListFor(VelkorEvent _event) {
    // Reads the stored reference rather than calling instance(), so a listener removed after the
    // bus is gone starts no search and logs no error.
    EventManager* bus = s_eventManager.get();
    if (!bus) {
        return nullptr;
    }
    auto it = bus->m_eventDictionary.find(_event);
    return it == bus->m_eventDictionary.end() ? nullptr : &it->second;
}

void EventManager::StartListening(VelkorEvent _event, const void* _key, std::function<void()> _listener) {
    if (engine::Event<>* list = listFor(_event)) {
        list->add(_key, std::move(_listener));
    }
}

void EventManager::StartListening(VelkorEvent _event, const engine::Component* _owner,
                                  std::function<void()> _listener) {
    // A component pointer picks this overload over the const void* one, because conversion to a
    // base class ranks higher.
    if (engine::Event<>* list = listFor(_event)) {
        list->add(_owner, std::move(_listener));
    }
}

void EventManager::StopListening(VelkorEvent _event, const void* _key) {
    if (engine::Event<>* list = existingListFor(_event)) {
        list->remove(_key);
    }
}

void EventManager::TriggerEvent(VelkorEvent _event) {
    // Asked before the bus is looked up, so the watch also sees commands that have no listener.
    if (CommandWatch* watch = CommandWatch::installed(); watch && !watch->letThrough(_event)) {
        return;
    }
    EventManager* bus = instance();
    if (!bus) {
        return;
    }
    auto it = bus->m_eventDictionary.find(_event);
    if (it == bus->m_eventDictionary.end()) {
        return;
    }
    // Copy the list handle: a listener may add a new event to the table while this one runs.
    const engine::Event<> listeners = it->second;
    listeners.raise();
}

int EventManager::listenerCount(VelkorEvent _event) {
    engine::Event<>* list = existingListFor(_event);
    return list ? list->listenerCount() : 0;
}

void EventManager::onDestroy() {
    // Only the stored bus clears the reference; another EventManager being destroyed leaves it
    // alone.
    if (s_eventManager.get() == this) {
        s_eventManager.reset();
    }
}
