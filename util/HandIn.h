#pragma once
// A call that a subsystem higher up hands in to a lower one, which may not include it. The
// subsystem hands it in once, from its own .cpp, while the program's statics are made; it stays
// constant after. Until then the slot does its stand-in: a quiet fallback, or, for a call the
// game needs, the log line "<owner>: <what> not built yet, skipped".
//
//   constinit HandIn<void()> audioStep{"start-up", "audio manager"};
//   constinit HandIn<bool()> teamsReady{&yes};
//   audioStep.provide(&AudioManager::init);   // in the subsystem
//   audioStep.call();                         // in the lower one
//
// Slots have constant initialisers, so a hand-in from another file's statics never finds one
// unmade.
#include <string_view>
#include <type_traits>
#include <utility>

void logMissingHandIn(std::string_view _owner, std::string_view _what);

template <class Signature>
class HandIn;

template <class R, class... Args>
class HandIn<R(Args...)> {
public:
    using Call = R (*)(Args...);

    // A call the game needs: missing, it logs and does nothing (returns R{}).
    constexpr HandIn(std::string_view _owner, std::string_view _what) : m_owner(_owner), m_what(_what) {}
    // A call with a plain stand-in of its own.
    constexpr explicit HandIn(Call _fallback) : m_fallback(_fallback) {}

    // A second hand-in replaces the first.
    void provide(Call _call) { m_call = _call; }
    bool provided() const { return m_call != nullptr; }

    R call(Args... _args) const {
        if (m_call) {
            return m_call(std::forward<Args>(_args)...);
        }
        if (m_fallback) {
            return m_fallback(std::forward<Args>(_args)...);
        }
        logMissingHandIn(m_owner, m_what);
        if constexpr (!std::is_void_v<R>) {
            return R{};
        }
    }

private:
    Call m_call = nullptr;
    Call m_fallback = nullptr;
    std::string_view m_owner;
    std::string_view m_what;
};
