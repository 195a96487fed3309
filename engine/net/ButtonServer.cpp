/*
 * Serves one web page over HTTP and keeps WebSocket connections from it, turning their short
 * messages into events for the owner. One server thread runs libwebsockets and does all socket
 * work in callbacks; the owner calls poll(), send() and close() from its own thread. The two meet
 * in three lists behind one mutex: inbox and logs go to the owner, outbox goes to the server
 * thread. A connection passes the token check, is opened and given an id, must greet with a key,
 * and may then send presses until onClosed() reports it gone. start() and stop() bracket the
 * thread's life.
 */
#include "engine/net/ButtonServer.h"

#include "engine/core/FrameWake.h"
#include "engine/core/Log.h"

#include <libwebsockets.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <random>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace engine::net {
namespace {

using Clock = std::chrono::steady_clock;

// Room for the biggest message a socket may send; the configured limit is clamped to it.
constexpr std::size_t MESSAGE_ROOM = 128;
// Longest key a hello may carry. With the leading letter such a message is 33 bytes, well inside
// MESSAGE_ROOM.
constexpr std::size_t KEY_MAX = 32;
// Past this many lines in a window the server's log goes quiet until the window ends, so a
// flood of refused clients cannot flood the console too.
constexpr int LOG_LINES_PER_WINDOW = 24;
constexpr auto LOG_WINDOW = std::chrono::seconds(10);
// Events waiting for the owner; a stalled owner drops the oldest presses, never blocks us.
constexpr std::size_t INBOX_LIMIT = 4096;

// Per-connection state in memory that libwebsockets allocates and frees by size, without running
// constructors or destructors. It must therefore stay plain data: a std::string member would never
// be destroyed. onOpen() gives it its first values.
struct Session {
    int id;
    bool counted;
    bool greeted;
    bool closing;
    // Bytes of the current message gathered so far; back to 0 once the message is whole.
    std::size_t used;
    char message[MESSAGE_ROOM];
    // Messages the connection may still send right now; refilled over time and spent one per
    // message in onReceive().
    double tokens;
    Clock::rep lastRefill;
};

bool isKeyChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool validKey(std::string_view key) {
    return !key.empty() && key.size() <= KEY_MAX && std::all_of(key.begin(), key.end(), isKeyChar);
}

// Same time whatever the first differing position, so the token cannot be guessed by timing.
bool sameToken(std::string_view a, std::string_view b) {
    // A missing or empty value never matches, even if the configured token is empty too. The
    // length check may end early, as it tells only the length.
    if (a.size() != b.size() || a.empty()) {
        return false;
    }
    unsigned diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Collects every differing bit instead of stopping at the first, so the loop runs to the
        // end each time.
        diff |= static_cast<unsigned>(static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]));
    }
    return diff == 0;
}

void libraryLog(int level, const char* line) {
    // The library's own errors; written as data, never as a format.
    std::fputs(level == LLL_ERR ? "[error] phones (network library): " : "[warning] phones (network library): ", stderr);
    std::fputs(line, stderr);
}

} // namespace

// Everything a running server needs, kept at one address from start() to stop(), because the
// library and the thread hold plain pointers to it. What has no lock is either fixed before the
// thread starts, atomic, or used by the server thread alone.
struct ButtonServer::Impl {
    ButtonServerConfig config;
    lws_context* context = nullptr;
    std::thread thread;
    std::atomic<bool> stopping{false};
    // Counted on the server thread but read by openConnections() on the owner's, hence atomic.
    std::atomic<int> open{0};
    int port = 0;
    std::vector<unsigned char> pageBytes; // LWS_PRE spare bytes, then the page

    // Shared with the owner's thread.
    struct Logged {
        log::Level level;
        std::string text;
    };
    struct Outgoing {
        int connection;
        std::string text; // empty: close
        bool close;
    };
    // Guards the three lists below it and nothing else. It is held just long enough to add an
    // entry or swap a list out, so neither thread waits on the other's real work.
    std::mutex lock;
    std::vector<ButtonEvent> inbox;
    std::vector<Logged> logs;
    std::vector<Outgoing> outbox;

    // Server thread only.
    struct Socket {
        // The library's handle, valid until the connection closes; onClosed() removes the entry so
        // that no later send can reach a dead one.
        lws* wsi = nullptr;
        std::deque<std::string> out;
        bool closeWanted = false;
    };
    std::unordered_map<int, Socket> sockets;
    int nextId = 1;
    int logLinesInWindow = 0;
    bool logQuiet = false;
    Clock::time_point logWindowStart = Clock::now();

    // The second entry stays zeroed and marks the end of the list for the library. The array lives
    // here because the library keeps pointing at it.
    std::array<lws_protocols, 2> protocols{};

    static int callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t len);

    void note(log::Level level, std::string text);
    void push(ButtonEvent event);
    bool tokenOf(lws* wsi) const;
    int refuseHttp(lws* wsi, unsigned status, std::string_view why);
    int onHttp(lws* wsi, const char* path);
    int onHttpWritable(lws* wsi);
    int onUpgrade(lws* wsi);
    void onOpen(lws* wsi, Session& s);
    int onReceive(lws* wsi, Session& s, const char* data, std::size_t len);
    int onMessage(lws* wsi, Session& s, std::string_view message);
    int onWritable(lws* wsi, Session& s);
    void onClosed(Session& s);
    void onWake();
    int reject(lws* wsi, Session& s, lws_close_status status, std::string_view why);
    bool listen();
};

// Queues a log line for poll() to write, so the server thread does no logging of its own. The
// window counters need no lock: the calls come from the server thread, or from listen() before
// that thread exists.
void ButtonServer::Impl::note(log::Level level, std::string text) {
    const auto now = Clock::now();
    // A window has no timer; the first line after more than ten seconds starts a new one.
    if (now - logWindowStart > LOG_WINDOW) {
        logWindowStart = now;
        logLinesInWindow = 0;
        logQuiet = false;
    }
    if (logQuiet) {
        return;
    }
    // Info lines are not counted, but once it is quiet they are held back as well. The 25th
    // warning in a window is replaced by the notice, and everything after it is dropped.
    if (level != log::Level::Info && ++logLinesInWindow > LOG_LINES_PER_WINDOW) {
        logQuiet = true;
        text = "phones: many refusals; further lines held back for a few seconds";
        level = log::Level::Warning;
    }
    const std::lock_guard guard(lock);
    logs.push_back({level, std::move(text)});
}

void ButtonServer::Impl::push(ButtonEvent event) {
    {
        // The inner block releases the lock before the wake below, so an owner that wakes at once
        // does not have to wait for it.
        const std::lock_guard guard(lock);
        if (inbox.size() >= INBOX_LIMIT) {
            inbox.erase(inbox.begin());
        }
        inbox.push_back(std::move(event));
    }
    FrameWake::wake(); // a resting screen takes the press on its next frame, not a paced one later
}

// Reads the t argument of the request's address. The page request and the socket upgrade both go
// through here, so both need the same token.
bool ButtonServer::Impl::tokenOf(lws* wsi) const {
    std::array<char, 96> buf{};
    const char* value = lws_get_urlarg_by_name(wsi, "t=", buf.data(), static_cast<int>(buf.size()));
    return value != nullptr && sameToken(value, config.token);
}

// Answers with a bare status and logs the reason, which the client is not told. The result goes
// back to the library: -1 closes the connection, 0 keeps it for another request.
int ButtonServer::Impl::refuseHttp(lws* wsi, unsigned status, std::string_view why) {
    note(log::Level::Warning, "phones: refused a page request (" + std::string(why) + ")");
    if (lws_return_http_status(wsi, status, nullptr) != 0) {
        return -1;
    }
    return lws_http_transaction_completed(wsi) != 0 ? -1 : 0;
}

int ButtonServer::Impl::onHttp(lws* wsi, const char* path) {
    // The library files the address under the method used, so an empty GET entry means the request
    // was something else, such as a POST.
    if (lws_hdr_total_length(wsi, WSI_TOKEN_GET_URI) <= 0) {
        return refuseHttp(wsi, HTTP_STATUS_METHOD_NOT_ALLOWED, "not a GET");
    }
    if (path == nullptr || std::strcmp(path, "/") != 0) {
        return refuseHttp(wsi, HTTP_STATUS_NOT_FOUND, "unknown address");
    }
    if (!tokenOf(wsi)) {
        return refuseHttp(wsi, HTTP_STATUS_FORBIDDEN, "wrong or missing token");
    }
    // The library may write its own framing in front of the data it is given, so LWS_PRE bytes are
    // kept free before start.
    std::array<unsigned char, LWS_PRE + 1024> head{};
    unsigned char* start = head.data() + LWS_PRE;
    unsigned char* p = start;
    unsigned char* end = head.data() + head.size() - 1;
    const auto size = static_cast<lws_filepos_t>(pageBytes.size() - LWS_PRE);
    static constexpr std::string_view policy =
        "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; connect-src 'self'; img-src data:";
    // Adds one header at p and moves p forward; false means it did not fit before end.
    auto header = [&](const char* name, std::string_view value) {
        return lws_add_http_header_by_name(wsi, reinterpret_cast<const unsigned char*>(name),
                                           reinterpret_cast<const unsigned char*>(value.data()),
                                           static_cast<int>(value.size()), &p, end) == 0;
    };
    if (lws_add_http_common_headers(wsi, HTTP_STATUS_OK, "text/html; charset=utf-8", size, &p, end) != 0 ||
        !header("cache-control:", "no-store") || !header("content-security-policy:", policy) ||
        !header("x-content-type-options:", "nosniff") || !header("referrer-policy:", "no-referrer") ||
        lws_finalize_write_http_header(wsi, start, &p, end) != 0) {
        return -1;
    }
    // Only the headers have gone out so far. The page follows in onHttpWritable(), once the
    // library says the socket can take it.
    lws_callback_on_writable(wsi);
    return 0;
}

int ButtonServer::Impl::onHttpWritable(lws* wsi) {
    const auto size = pageBytes.size() - LWS_PRE;
    // The page is written straight from pageBytes, whose spare front leaves the library its room,
    // so no copy is made per request. The FINAL flag tells the library that the body ends here.
    if (lws_write(wsi, pageBytes.data() + LWS_PRE, size, LWS_WRITE_HTTP_FINAL) != static_cast<int>(size)) {
        return -1;
    }
    return lws_http_transaction_completed(wsi) != 0 ? -1 : 0;
}

// Decides on a WebSocket handshake before a session is opened: 0 lets it through and anything else
// refuses it. As nothing was counted yet, a refusal leaves nothing to undo.
int ButtonServer::Impl::onUpgrade(lws* wsi) {
    std::array<char, 64> path{};
    // An address too long for the buffer makes the copy fail and is refused like any other wrong
    // one.
    if (lws_hdr_copy(wsi, path.data(), static_cast<int>(path.size()), WSI_TOKEN_GET_URI) < 0 ||
        std::strcmp(path.data(), "/ws") != 0) {
        note(log::Level::Warning, "phones: refused a socket on an unknown address");
        return 1;
    }
    if (!tokenOf(wsi)) {
        note(log::Level::Warning, "phones: refused a socket with a wrong or missing token");
        return 1;
    }
    if (open.load() >= config.maxConnections) {
        note(log::Level::Warning,
             "phones: refused a socket, already " + std::to_string(config.maxConnections) + " connected");
        return 1;
    }
    return 0;
}

void ButtonServer::Impl::onOpen(lws* wsi, Session& s) {
    // Sets every field to a known value first; greeted and closing must begin as false.
    s = Session{};
    // Ids count up from 1 and are not reused while this server runs, so a late send() for a
    // connection that has gone cannot reach a newer one.
    s.id = nextId++;
    s.counted = true;
    // A new connection starts with its full burst to spend.
    s.tokens = config.burstMessages;
    s.lastRefill = Clock::now().time_since_epoch().count();
    open.fetch_add(1);
    sockets[s.id].wsi = wsi;
    // The library drops the connection if this runs out; onReceive() starts it again with each
    // accepted message.
    lws_set_timeout(wsi, PENDING_TIMEOUT_USER_OK, config.idleSeconds);
}

// Ends a connection that broke a rule. closing is set before onClosed() so that the warning here
// is not followed by a second line saying the connection left. The caller must return the -1,
// since that is what makes the library close the socket with the status set here.
int ButtonServer::Impl::reject(lws* wsi, Session& s, lws_close_status status, std::string_view why) {
    note(log::Level::Warning, "phones: closed connection " + std::to_string(s.id) + ": " + std::string(why));
    s.closing = true;
    // Its place and its button go now, not when the peer answers the close.
    onClosed(s);
    lws_close_reason(wsi, status, nullptr, 0);
    return -1;
}

int ButtonServer::Impl::onReceive(lws* wsi, Session& s, const char* data, std::size_t len) {
    // Data can still arrive after the decision to close; it must not be handled, as the owner has
    // already been told the connection is closed.
    if (s.closing) {
        return -1;
    }
    if (lws_frame_is_binary(wsi) != 0) {
        return reject(wsi, s, LWS_CLOSE_STATUS_UNACCEPTABLE_OPCODE, "binary message");
    }
    // The smaller of the two also bounds the copy below, so a larger configured limit cannot run
    // past s.message.
    const std::size_t limit = std::min(config.maxMessageBytes, MESSAGE_ROOM);
    const std::size_t remaining = lws_remaining_packet_payload(wsi);
    // Counts what is stored, what has just come and what the frame still announces. With a limit
    // of 128, 100 bytes stored plus 20 new and 10 to come make 130, and the message is refused
    // before anything is copied.
    if (len > limit || s.used + len + remaining > limit) {
        return reject(wsi, s, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE,
                      "message over " + std::to_string(limit) + " bytes");
    }
    std::memcpy(s.message + s.used, data, len);
    s.used += len;
    // A message may come as several pieces of a frame and as several frames. It is whole only when
    // this frame has nothing left and is also the last one.
    if (remaining > 0 || lws_is_final_fragment(wsi) == 0) {
        return 0;
    }
    const std::string_view message(s.message, s.used);
    s.used = 0;

    const auto now = Clock::now().time_since_epoch().count();
    const double elapsed = std::chrono::duration<double>(Clock::duration(now - s.lastRefill)).count();
    s.lastRefill = now;
    // Refills by the time passed, up to the burst. With a burst of 10 and 5 messages a second, 3
    // tokens and 0.4 seconds give 3 + 2 = 5, and this message leaves 4. Whole messages are
    // charged, not the pieces they came in.
    s.tokens = std::min(config.burstMessages, s.tokens + elapsed * config.messagesPerSecond);
    if (s.tokens < 1.0) {
        return reject(wsi, s, LWS_CLOSE_STATUS_POLICY_VIOLATION, "too many messages");
    }
    s.tokens -= 1.0;
    lws_set_timeout(wsi, PENDING_TIMEOUT_USER_OK, config.idleSeconds);
    return onMessage(wsi, s, message);
}

// The first message must be an h followed by a key of 1 to 32 letters or digits: \"hab12\" becomes
// a Hello event with \"ab12\". After that only d, u and p are accepted, so a second hello also
// ends the connection. A p has no event; its use is that onReceive() has just restarted the idle
// timer. Downs and ups are passed on as they come, without checking that they pair up.
int ButtonServer::Impl::onMessage(lws* wsi, Session& s, std::string_view message) {
    if (!s.greeted) {
        if (message.size() < 2 || message[0] != 'h' || !validKey(message.substr(1))) {
            return reject(wsi, s, LWS_CLOSE_STATUS_INVALID_PAYLOAD, "no hello first");
        }
        s.greeted = true;
        push({ButtonEvent::Kind::Hello, s.id, std::string(message.substr(1))});
        return 0;
    }
    if (message == "d") {
        push({ButtonEvent::Kind::Down, s.id, {}});
    } else if (message == "u") {
        push({ButtonEvent::Kind::Up, s.id, {}});
    } else if (message != "p") {
        return reject(wsi, s, LWS_CLOSE_STATUS_INVALID_PAYLOAD, "unknown message");
    }
    return 0;
}

// Called by the library when the socket can take data. It sends one queued text per call, as the
// library expects, and asks to be called again while more are waiting.
int ButtonServer::Impl::onWritable(lws* wsi, Session& s) {
    const auto found = sockets.find(s.id);
    if (found == sockets.end()) {
        return 0;
    }
    Socket& socket = found->second;
    // A wanted close comes before any queued texts, which are dropped with the entry. onClosed()
    // erases what socket refers to, so socket must not be used after that call.
    if (socket.closeWanted) {
        s.closing = true;
        onClosed(s);
        lws_close_reason(wsi, LWS_CLOSE_STATUS_GOINGAWAY, nullptr, 0);
        return -1;
    }
    if (socket.out.empty()) {
        return 0;
    }
    const std::string text = std::move(socket.out.front());
    socket.out.pop_front();
    // The text is copied behind LWS_PRE free bytes, where the library puts the frame header.
    std::vector<unsigned char> frame(LWS_PRE + text.size());
    std::memcpy(frame.data() + LWS_PRE, text.data(), text.size());
    if (lws_write(wsi, frame.data() + LWS_PRE, text.size(), LWS_WRITE_TEXT) < static_cast<int>(text.size())) {
        return -1;
    }
    if (!socket.out.empty()) {
        lws_callback_on_writable(wsi);
    }
    return 0;
}

// Gives back the connection's place and tells the owner, exactly once. It can run twice for one
// connection, first from reject() or onWritable() and then from the library's own closed callback;
// counted makes the second run do nothing.
void ButtonServer::Impl::onClosed(Session& s) {
    if (!s.counted) {
        return;
    }
    s.counted = false;
    open.fetch_sub(1);
    if (!s.closing) {
        note(log::Level::Info, "phones: connection " + std::to_string(s.id) + " left");
    }
    sockets.erase(s.id);
    push({ButtonEvent::Kind::Closed, s.id, {}});
}

// Carries out what send() and close() queued. Those run on the owner's thread, where the library's
// socket calls are not allowed, so they only wake the server thread and the work is done here.
void ButtonServer::Impl::onWake() {
    std::vector<Outgoing> work;
    {
        const std::lock_guard guard(lock);
        // Swapping takes the whole list at once and leaves an empty one, so the owner is not held
        // up while the items are worked through.
        work.swap(outbox);
    }
    for (Outgoing& item : work) {
        const auto found = sockets.find(item.connection);
        // The connection may have closed after the owner queued this; the item is then dropped.
        if (found == sockets.end()) {
            continue;
        }
        if (item.close) {
            found->second.closeWanted = true;
        } else if (found->second.out.size() < 64) {
            found->second.out.push_back(std::move(item.text));
        }
        lws_callback_on_writable(found->second.wsi);
    }
}

// The one entry point for the library, which knows only plain functions. It finds the server again
// through the context's user pointer and passes each event to the matching method. For most events
// a nonzero result tells the library to close or refuse the connection.
int ButtonServer::Impl::callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t len) {
    auto* self = static_cast<Impl*>(lws_context_user(lws_get_context(wsi)));
    auto* session = static_cast<Session*>(user);
    switch (reason) {
    case LWS_CALLBACK_HTTP: return self->onHttp(wsi, static_cast<const char*>(in));
    case LWS_CALLBACK_HTTP_WRITEABLE: return self->onHttpWritable(wsi);
    case LWS_CALLBACK_FILTER_PROTOCOL_CONNECTION: return self->onUpgrade(wsi);
    case LWS_CALLBACK_ESTABLISHED:
        if (session != nullptr) {
            self->onOpen(wsi, *session);
        }
        return 0;
    case LWS_CALLBACK_RECEIVE:
        return session != nullptr ? self->onReceive(wsi, *session, static_cast<const char*>(in), len) : -1;
    case LWS_CALLBACK_SERVER_WRITEABLE: return session != nullptr ? self->onWritable(wsi, *session) : 0;
    case LWS_CALLBACK_CLOSED:
        if (session != nullptr) {
            self->onClosed(*session);
        }
        return 0;
    // Raised on the server thread after lws_cancel_service(), the one library call here that
    // another thread may make.
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED: self->onWake(); return 0;
    default: break;
    }
    return lws_callback_http_dummy(wsi, reason, user, in, len);
}

// Tries the configured port, then the ones after it, and last port 0, where the system picks a
// free one. Port 8080 with 3 fallbacks gives 8080 to 8083, then 0. Numbers stop at 65535, and with
// no configured port only 0 is tried.
bool ButtonServer::Impl::listen() {
    std::vector<int> ports;
    if (config.port > 0) {
        for (int i = 0; i <= std::max(0, config.fallbackPorts) && config.port + i <= 65535; ++i) {
            ports.push_back(config.port + i);
        }
    }
    ports.push_back(0);
    // A taken port is expected here; the library would report each one as an error.
    lws_set_log_level(0, nullptr);
    for (const int candidate : ports) {
        lws_context_creation_info vhost{};
        vhost.port = candidate;
        vhost.iface = config.loopbackOnly ? "127.0.0.1" : nullptr;
        vhost.protocols = protocols.data();
        // Without the bind option the library could accept a taken port and keep trying later; the
        // loop needs the failure at once to move on.
        vhost.options = LWS_SERVER_OPTION_FAIL_UPON_UNABLE_TO_BIND | LWS_SERVER_OPTION_DISABLE_IPV6;
        vhost.vhost_name = "phones";
        vhost.timeout_secs = 5;
        vhost.keepalive_timeout = 5;
        if (lws_vhost* made = lws_create_vhost(context, &vhost)) {
            lws_set_log_level(LLL_ERR, libraryLog);
            // Asks for the real port, which for candidate 0 is known only after binding.
            port = lws_get_vhost_listen_port(made);
            if (config.port > 0 && candidate != config.port) {
                note(log::Level::Warning, "phones: port " + std::to_string(config.port) + " is taken, using " +
                                              std::to_string(port));
            }
            return true;
        }
    }
    lws_set_log_level(LLL_ERR, libraryLog);
    return false;
}

ButtonServer::ButtonServer() = default;

ButtonServer::~ButtonServer() { stop(); }

// Builds the server completely before storing it in m_impl, so after a failure running() is false
// and port() is 0. A server already running is stopped first, and its connections end with it.
bool ButtonServer::start(ButtonServerConfig config) {
    stop();
    auto impl = std::make_unique<Impl>();
    impl->config = std::move(config);
    // Puts the spare bytes in front of the page once, ready for onHttpWritable().
    impl->pageBytes.assign(LWS_PRE, 0);
    impl->pageBytes.insert(impl->pageBytes.end(), impl->config.page.begin(), impl->config.page.end());
    impl->protocols[0] = lws_protocols{};
    impl->protocols[0].name = "button";
    impl->protocols[0].callback = &Impl::callback;
    impl->protocols[0].per_session_data_size = sizeof(Session);
    // Larger frames are handed over in pieces, which onReceive() joins together.
    impl->protocols[0].rx_buffer_size = MESSAGE_ROOM;

    lws_set_log_level(LLL_ERR, libraryLog);
    lws_context_creation_info info{};
    // With explicit vhosts the context opens no port of its own; listen() adds the vhost that
    // does.
    info.options = LWS_SERVER_OPTION_EXPLICIT_VHOSTS | LWS_SERVER_OPTION_DISABLE_IPV6;
    info.user = impl.get();
    info.gid = -1;
    info.uid = -1;
    info.count_threads = 1;
    // Sockets of every kind, ours included; a flood of connects beyond it is turned away.
    info.fd_limit_per_thread = 64;
    info.timeout_secs = 5;
    info.server_string = "bumpball";
    impl->context = lws_create_context(&info);
    if (impl->context == nullptr) {
        log::error("phones: the network server could not start");
        return false;
    }
    if (!impl->listen()) {
        lws_context_destroy(impl->context);
        log::error("phones: no port to listen on");
        return false;
    }
    // The thread takes the plain pointer because impl is about to be moved from. Moving the
    // unique_ptr leaves the Impl itself where it is.
    Impl* raw = impl.get();
    impl->thread = std::thread([raw] {
        while (!raw->stopping.load()) {
            lws_service(raw->context, 0);
        }
    });
    m_impl = std::move(impl);
    return true;
}

// Ends the thread, then the library, then the data, in that order. Calling it with no server
// running does nothing, so the destructor and start() can call it freely. Events not yet polled
// are lost with the Impl.
void ButtonServer::stop() {
    if (!m_impl) {
        return;
    }
    // The flag has to be set before the wake; the other way round the thread could look at it too
    // early and go back to waiting.
    m_impl->stopping.store(true);
    lws_cancel_service(m_impl->context);
    if (m_impl->thread.joinable()) {
        m_impl->thread.join();
    }
    // Only after the join, as the thread uses the context. Closing the remaining sockets can still
    // call back into the Impl, so that is freed last.
    lws_context_destroy(m_impl->context);
    m_impl.reset();
}

bool ButtonServer::running() const { return m_impl != nullptr; }

int ButtonServer::port() const { return m_impl ? m_impl->port : 0; }

const std::string& ButtonServer::token() const {
    // Gives the reference something lasting to point at when no server runs. Otherwise it points
    // into the running server and ends with stop() or the next start().
    static const std::string none;
    return m_impl ? m_impl->config.token : none;
}

// Hands over the events since the last call, oldest first, and writes the server's queued log
// lines on the caller's thread. Both lists are swapped out under the lock, and the writing happens
// after it is released.
std::vector<ButtonEvent> ButtonServer::poll() {
    if (!m_impl) {
        return {};
    }
    std::vector<ButtonEvent> events;
    std::vector<Impl::Logged> lines;
    {
        const std::lock_guard guard(m_impl->lock);
        events.swap(m_impl->inbox);
        lines.swap(m_impl->logs);
    }
    for (const Impl::Logged& line : lines) {
        log::write(line.level, line.text);
    }
    return events;
}

// Only queues the text and wakes the server thread. There is no result: a text for an unknown
// connection or a full queue is dropped in onWake().
void ButtonServer::send(int connection, std::string text) {
    if (!m_impl) {
        return;
    }
    {
        const std::lock_guard guard(m_impl->lock);
        m_impl->outbox.push_back({connection, std::move(text), false});
    }
    lws_cancel_service(m_impl->context);
}

// Asks for the connection to be closed and returns at once. The Closed event comes through a later
// poll().
void ButtonServer::close(int connection) {
    if (!m_impl) {
        return;
    }
    {
        const std::lock_guard guard(m_impl->lock);
        m_impl->outbox.push_back({connection, {}, true});
    }
    lws_cancel_service(m_impl->context);
}

int ButtonServer::openConnections() const { return m_impl ? m_impl->open.load() : 0; }

// Makes 32 hex digits from four 32-bit random numbers, 128 bits in all. The digits are plain
// letters and numbers, so the token fits into an address without escaping.
std::string ButtonServer::makeToken() {
    std::random_device source;
    static constexpr char digits[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t bits = source();
        for (int j = 0; j < 8; ++j) {
            // Takes the lowest four bits first, so 0x12AB comes out as \"ba210000\". The order
            // does not matter for a random token.
            token.push_back(digits[bits & 0xFu]);
            bits >>= 4u;
        }
    }
    return token;
}

} // namespace engine::net
