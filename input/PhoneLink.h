#pragma once
// Phones as seat buttons over the local network: starts and stops the button server, keeps the
// on/off switch in its own record ("phones") and knows the link a phone opens.
//
// Off unless switched on. The stored switch counts for runs with a window; --phones switches it
// on for one run, headless too. When it starts the log carries "join: <link>"; each phone that
// takes a seat logs "phone: seat N" (PhoneSeats).
#include "persistence/BoolContainer.h"

#include <memory>
#include <string>

namespace engine {
class RunOptions;
}

class PhoneLink {
public:
    static constexpr int PORT = 47474;
    static constexpr int FALLBACK_PORTS = 8;
    static constexpr const char* RECORD_PATH = "phones";
    // The page a phone opens, under the assets folder.
    static constexpr const char* PAGE_PATH = "phone/button.html";

    // --phones; it also paces a headless run to real time.
    static void addOption(engine::RunOptions& _options, bool& _realTimeHeadless);

    // The stored switch.
    static bool isSwitchedOn();
    // Stores the switch and starts or stops the server to match.
    static void setSwitchedOn(bool _on);
    // On for this run: --phones, or the stored switch with a window.
    static bool wanted();
    // Starts the server when it is wanted and not running yet.
    static void startIfWanted();

    // Starts the server on the current engine; false (with a log line) when it cannot.
    static bool start();
    static void stop();
    static bool running();
    // "http://<LAN address>:<port>/?t=<token>", empty while stopped.
    static const std::string& joinUrl();
    // "<LAN address>:<port>", empty while stopped.
    static const std::string& address();

    static void resetForNewRun();

private:
    static BoolContainer& record();

    static inline bool s_forcedThisRun = false;
    static inline std::unique_ptr<BoolContainer> s_record;
    static inline std::string s_joinUrl;
    static inline std::string s_address;
};
