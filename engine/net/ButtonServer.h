#pragma once
// A small HTTP and WebSocket server on the local network for one-button remotes (phones).
//
// It serves one page from memory at "/" and one socket at "/ws"; nothing else, no files. Both
// need the run's token as "?t=TOKEN". A socket speaks a tiny text vocabulary:
//   "h" + key   hello, first message, key 1..32 letters or digits (the remote's reconnect key)
//   "d" / "u"   button down / up
//   "p"         keep-alive; a socket silent for longer than idleSeconds is closed
// Anything else (binary, oversized, split or unknown messages, too many messages) closes the
// socket with a log line. At most maxConnections sockets are open; more are refused.
//
// The server runs on its own thread. The owner calls poll() on its own thread: that returns
// what arrived since the last call and writes the server's log lines there, so the log is only
// ever touched by the caller's thread.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine::net {

struct ButtonServerConfig {
    // First port tried; the next fallbackPorts ones after it, then any free port. 0: any free port.
    int port = 0;
    int fallbackPorts = 0;
    // Loopback only (tests) or every interface (the LAN).
    bool loopbackOnly = false;
    std::string token;
    std::string page;
    int maxConnections = 8;
    std::size_t maxMessageBytes = 64;
    // Per socket: a bucket of burstMessages refilled at messagesPerSecond.
    double messagesPerSecond = 30.0;
    double burstMessages = 60.0;
    int idleSeconds = 4;
};

struct ButtonEvent {
    enum class Kind { Hello, Down, Up, Closed };
    Kind kind = Kind::Hello;
    int connection = 0;
    std::string key; // Hello only: letters and digits
};

class ButtonServer {
public:
    ButtonServer();
    ~ButtonServer();
    ButtonServer(const ButtonServer&) = delete;
    ButtonServer& operator=(const ButtonServer&) = delete;

    // Listens and starts the thread; false (with a log line) when no port could be had.
    bool start(ButtonServerConfig config);
    void stop();
    bool running() const;
    int port() const;
    const std::string& token() const;

    std::vector<ButtonEvent> poll();
    // Queues a short text message for a socket; unknown sockets are ignored.
    void send(int connection, std::string text);
    void close(int connection);
    int openConnections() const;

    // 32 hex digits from the system's random source.
    static std::string makeToken();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine::net
