#pragma once
// Sees every command raised on the event bus and every departure from the app before anyone
// reacts: a match being recorded notes them, a replay keeps out all but the recorded ones.
#include "app/VelkorEvent.h"

class CommandWatch {
public:
    virtual ~CommandWatch() = default;
    // False keeps the command from its listeners.
    virtual bool letThrough(VelkorEvent _command) = 0;
    // False keeps the app's departure (focus lost, sent to the background) from its listeners.
    virtual bool letSuspendThrough() = 0;

    // At most one at a time; nullptr for none. Not owned.
    static void install(CommandWatch* _watch) { s_watch = _watch; }
    static void uninstall(const CommandWatch* _watch) {
        if (s_watch == _watch) {
            s_watch = nullptr;
        }
    }
    static CommandWatch* installed() { return s_watch; }

private:
    static inline CommandWatch* s_watch = nullptr;
};
