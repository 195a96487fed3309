#pragma once
// The global event bus: each VelkorEvent has its own ordered list of parameterless listeners.
// Buttons and the back key raise commands; the active leaf state listens for the ones its
// screen offers. A listener is identified by (object, method) or by a key, so stopping with a
// freshly made identity removes an earlier registration.
#include "app/VelkorEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <map>

class EventManager : public engine::Component {
public:
    // The bus: the stored one, else the single active EventManager in the loaded scenes (then
    // Init runs on it). nullptr and an error line when there is none.
    static EventManager* instance();
    // Makes the listener table if it is missing.
    void Init();

    template <class T>
    static void StartListening(VelkorEvent _event, T* _target, void (T::*_method)()) {
        if (engine::Event<>* list = listFor(_event)) {
            list->add(_target, _method);
        }
    }
    static void StartListening(VelkorEvent _event, const void* _key, std::function<void()> _listener);
    // Keyed by a component: the listener is skipped once the component is destroyed.
    static void StartListening(VelkorEvent _event, const engine::Component* _owner, std::function<void()> _listener);

    // Harmless after the bus is gone (shutdown) or for a listener that never listened.
    template <class T>
    static void StopListening(VelkorEvent _event, T* _target, void (T::*_method)()) {
        if (engine::Event<>* list = existingListFor(_event)) {
            list->remove(_target, _method);
        }
    }
    static void StopListening(VelkorEvent _event, const void* _key);

    // Calls the event's listeners in registration order; changes they make apply from the next
    // raise.
    static void TriggerEvent(VelkorEvent _event);

    // Listeners currently registered for the event (0 without a bus).
    static int listenerCount(VelkorEvent _event);

    void onDestroy() override;

private:
    static engine::Event<>* listFor(VelkorEvent _event);
    static engine::Event<>* existingListFor(VelkorEvent _event);

    std::map<VelkorEvent, engine::Event<>> m_eventDictionary;
    bool m_initialized = false;

    static inline engine::Ref<EventManager> s_eventManager;
};
