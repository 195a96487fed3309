/*
 * Declares a component with two parallel sets of listening hooks, one called on an instance and
 * one static, sharing the same key and callback types.
 */
#pragma once
// Debug key hooks. This build reports no keys: every query is false and listening does nothing.
#include "engine/core/Component.h"
#include "engine/input/KeyCodes.h"

#include <functional>

class DebugKeys : public engine::Component {
public:
    using KeyCallback = std::function<void()>;

    // These four need a DebugKeys object, unlike the static ones below.
    void startListeningDown(engine::input::KeyCode _key, const KeyCallback& _callback);
    void startListeningUp(engine::input::KeyCode _key, const KeyCallback& _callback);
    void stopListeningDown(engine::input::KeyCode _key, const KeyCallback& _callback);
    void stopListeningUp(engine::input::KeyCode _key, const KeyCallback& _callback);

    // Static, so code can ask about a key without finding the component first.
    static bool getKey(engine::input::KeyCode _key);
    static bool getKeyDown(engine::input::KeyCode _key);
    static bool getKeyUp(engine::input::KeyCode _key);
    static void startListeningKeyDown(engine::input::KeyCode _key, const KeyCallback& _callback);
    static void startListeningKeyUp(engine::input::KeyCode _key, const KeyCallback& _callback);
    static void stopListeningKeyDown(engine::input::KeyCode _key, const KeyCallback& _callback);
    static void stopListeningKeyUp(engine::input::KeyCode _key, const KeyCallback& _callback);

    // Spelled like the class name given to BB_REGISTER_COMPONENT.
    std::string_view typeName() const override { return "DebugKeys"; }
};
