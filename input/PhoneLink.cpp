/*
 * Decides whether phones may act as seat buttons and runs the server they connect to. The stored
 * switch and the run's flag meet in wanted(), and startIfWanted() calls start() only when no
 * server is running. start() loads the page, opens the server, routes its events to PhoneSeats and
 * builds the address and join link; stop() closes the server and empties the seats and both texts.
 */
#include "input/PhoneLink.h"

#include "input/PhoneSeats.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/RunOptions.h"
#include "engine/net/LanAddress.h"
#include "engine/net/RemoteButtons.h"

#include <fstream>
#include <sstream>

using engine::net::RemoteButtons;

namespace {

// The page is small; anything bigger is not ours.
constexpr std::streamsize PAGE_LIMIT = 256 * 1024;

// Gives an empty string for a missing, empty or oversized file alike, which start() takes as
// having no page.
std::string readPage() {
    const auto path = engine::Resources::root() / PhoneLink::PAGE_PATH;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    // One byte more than the limit is asked for, so an oversized file shows itself: 262144 bytes
    // pass, while 262145 are refused instead of being cut short.
    std::string page(static_cast<std::size_t>(PAGE_LIMIT) + 1, '\0');
    in.read(page.data(), PAGE_LIMIT + 1);
    const std::streamsize got = in.gcount();
    if (got <= 0 || got > PAGE_LIMIT) {
        return {};
    }
    page.resize(static_cast<std::size_t>(got));
    return page;
}

} // namespace

// The callback keeps a reference to _realTimeHeadless, so that bool must outlive the option
// parsing.
void PhoneLink::addOption(engine::RunOptions& _options, bool& _realTimeHeadless) {
    _options.addFlag("--phones",
                     "let phones on the local network be seat buttons for this run (logs the link as 'join: URL'; "
                     "a headless run then keeps real time)",
                     [&_realTimeHeadless] {
                         s_forcedThisRun = true;
                         _realTimeHeadless = true;
                     });
}

BoolContainer& PhoneLink::record() {
    if (!s_record) {
        s_record = DataContainer::create<BoolContainer>(RECORD_PATH);
    }
    return *s_record;
}

bool PhoneLink::isSwitchedOn() { return record().data; }

void PhoneLink::setSwitchedOn(bool _on) {
    BoolContainer& stored = record();
    if (stored.data != _on) {
        stored.data = _on;
        stored.save();
    }
    if (_on) {
        // Goes through wanted(), so switching on in a headless run stores the choice but starts
        // nothing unless the flag was given.
        startIfWanted();
    } else if (!s_forcedThisRun) {
        stop();
    }
}

bool PhoneLink::wanted() { return s_forcedThisRun || (isSwitchedOn() && !engine::Application::isHeadless()); }

void PhoneLink::startIfWanted() {
    if (wanted() && !running()) {
        start();
    }
}

bool PhoneLink::start() {
    engine::Engine* eng = engine::Engine::current();
    if (!eng) {
        return false;
    }
    const std::string page = readPage();
    if (page.empty()) {
        engine::log::error(std::string("phones: the page ") + PAGE_PATH + " is missing; phones stay off");
        return false;
    }
    RemoteButtons& buttons = RemoteButtons::installIn(*eng);
    engine::net::ButtonServerConfig config;
    config.port = PORT;
    config.fallbackPorts = FALLBACK_PORTS;
    config.token = engine::net::ButtonServer::makeToken();
    config.page = page;
    if (!buttons.server().start(config)) {
        return false;
    }
    buttons.onEvents = &PhoneSeats::onEvents;
    // The port is asked of the running server because a fallback port may be in use instead of
    // PORT.
    s_address = engine::net::lanAddress() + ":" + std::to_string(buttons.server().port());
    s_joinUrl = "http://" + s_address + "/?t=" + config.token;
    engine::log::info("phones: on at " + s_address + ", scan the code on the seat screen");
    engine::log::info("join: " + s_joinUrl);
    return true;
}

void PhoneLink::stop() {
    if (RemoteButtons* buttons = RemoteButtons::current(); buttons && buttons->server().running()) {
        buttons->stop();
        engine::log::info("phones: off");
    }
    PhoneSeats::clear();
    s_joinUrl.clear();
    s_address.clear();
}

bool PhoneLink::running() {
    const RemoteButtons* buttons = RemoteButtons::current();
    return buttons && buttons->server().running();
}

const std::string& PhoneLink::joinUrl() { return s_joinUrl; }

const std::string& PhoneLink::address() { return s_address; }

// Forgets the flag, the record and the link but does not stop the server; record() creates the
// record again on its next use.
void PhoneLink::resetForNewRun() {
    s_forcedThisRun = false;
    s_record.reset();
    s_joinUrl.clear();
    s_address.clear();
}
