/*
 * Talks to a server on the loopback over one blocking TCP socket, with bounded waits on the
 * reading side. get and open both reconnect first, which drops the earlier connection and its
 * unread bytes. open leaves the socket up and puts bytes that follow the response head into the
 * buffer, from which readText and closedByServer take frames, while frame and text send on the
 * same socket. readSome does the reading for the other methods and closes the socket on hang-up,
 * so a negative m_fd tells them that the server has gone.
 */
#pragma once
// A bare-bones client for poking the button server on the loopback: plain HTTP requests and a
// WebSocket that can also send what no browser would (binary, lying lengths, split frames).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace nettest {

class WsTestClient {
public:
    WsTestClient() = default;
    ~WsTestClient() { disconnect(); }
    WsTestClient(const WsTestClient&) = delete;
    WsTestClient& operator=(const WsTestClient&) = delete;
    // The source gives up its descriptor, so its destructor does not close the socket now held
    // here.
    WsTestClient(WsTestClient&& o) noexcept : m_fd(o.m_fd), m_buffer(std::move(o.m_buffer)) { o.m_fd = -1; }

    bool connectTo(int port) {
        disconnect();
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_fd < 0) {
            return false;
        }
        // Turns off Nagle's algorithm, so a small write is not held back until earlier data is
        // acknowledged.
        const int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
            disconnect();
            return false;
        }
        return true;
    }
    void disconnect() {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
        // Leftover bytes belong to the old connection; if kept, they would be parsed as frames of
        // the next one.
        m_buffer.clear();
    }
    bool connected() const { return m_fd >= 0; }

    // send may take only part of the bytes, so the loop goes on from what was already taken. An
    // empty string succeeds without touching the socket.
    bool sendRaw(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising
            // SIGPIPE, which would end the test process.
            const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Status code of a plain GET (0 when the server hung up), the body into *body.
    int get(int port, const std::string& target, std::string* body = nullptr, const std::string& method = "GET") {
        if (!connectTo(port) ||
            !sendRaw(method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")) {
            return 0;
        }
        // The request asks for Connection: close, so the hang-up marks the end of the response. A
        // silence of 2000 ms ends the loop too.
        std::string all;
        while (auto chunk = readSome(std::chrono::milliseconds(2000))) {
            all += *chunk;
        }
        disconnect();
        // Without a blank line after the headers, *body stays as the caller left it.
        const auto split = all.find("\r\n\r\n");
        if (body && split != std::string::npos) {
            *body = all.substr(split + 4);
        }
        return statusOf(all);
    }

    // The status of the upgrade answer: 101 when the socket is open.
    int open(int port, const std::string& target) {
        if (!connectTo(port)) {
            return 0;
        }
        sendRaw("GET " + target +
                " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        std::string head;
        while (head.find("\r\n\r\n") == std::string::npos) {
            auto chunk = readSome(std::chrono::milliseconds(2000));
            if (!chunk) {
                disconnect();
                return statusOf(head);
            }
            head += *chunk;
        }
        const auto split = head.find("\r\n\r\n");
        // The first frames may arrive together with the head, so what follows the blank line is
        // kept for readText. The socket stays connected here whatever the status is.
        m_buffer = head.substr(split + 4);
        return statusOf(head);
    }

    // One masked frame; declaredLength lies about the payload size when given.
    bool frame(std::uint8_t opcode, const std::string& payload, bool fin = true,
               std::optional<std::uint64_t> declaredLength = std::nullopt) {
        std::string out;
        out.push_back(static_cast<char>((fin ? 0x80 : 0x00) | opcode));
        // Only the length field follows declaredLength; the payload below is sent as it is, so the
        // two can disagree.
        const std::uint64_t len = declaredLength.value_or(payload.size());
        // Lengths up to 125 fit beside the mask bit, 126 announces two length bytes and 127 eight,
        // high byte first. A length of 300 goes out as 0xFE, 0x01, 0x2C.
        if (len < 126) {
            out.push_back(static_cast<char>(0x80 | len));
        } else if (len < 65536) {
            out.push_back(static_cast<char>(0x80 | 126));
            out.push_back(static_cast<char>((len >> 8) & 0xFF));
            out.push_back(static_cast<char>(len & 0xFF));
        } else {
            out.push_back(static_cast<char>(0x80 | 127));
            for (int i = 7; i >= 0; --i) {
                out.push_back(static_cast<char>((len >> (8 * i)) & 0xFF));
            }
        }
        const char mask[4] = {0x12, 0x34, 0x56, 0x78};
        out.append(mask, 4);
        // Client frames must be masked: each byte is XORed with the four-byte key in turn, and the
        // same XOR on the server restores it.
        for (std::size_t i = 0; i < payload.size(); ++i) {
            out.push_back(static_cast<char>(payload[i] ^ mask[i % 4]));
        }
        return sendRaw(out);
    }
    bool text(const std::string& payload) { return frame(0x1, payload); }

    // The next text message from the server, if one comes in time.
    std::optional<std::string> readText(std::chrono::milliseconds wait = std::chrono::milliseconds(2000)) {
        // Buffered frames are used up before more is read, so two messages that arrive in one
        // chunk are returned by two calls.
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            if (m_buffer.size() >= 2) {
                const auto b0 = static_cast<std::uint8_t>(m_buffer[0]);
                const std::size_t len = static_cast<std::uint8_t>(m_buffer[1]) & 0x7Fu;
                if (len < 126 && m_buffer.size() >= 2 + len) {
                    // Header and payload leave together: for a 5-byte text 7 bytes go, and the
                    // next frame then starts at index 0.
                    std::string payload = m_buffer.substr(2, len);
                    m_buffer.erase(0, 2 + len);
                    if ((b0 & 0x0Fu) == 0x1) {
                        return payload;
                    }
                    // The close frame has already left the buffer, so a later closedByServer will
                    // not find it there. Other opcodes, such as a ping, are skipped.
                    if ((b0 & 0x0Fu) == 0x8) {
                        return std::nullopt;
                    }
                    continue;
                }
            }
            auto chunk = readSome(std::chrono::milliseconds(50));
            if (chunk) {
                m_buffer += *chunk;
            } else if (m_fd < 0) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // True when the server closes the socket (close frame or hang-up) within the wait.
    bool closedByServer(std::chrono::milliseconds wait = std::chrono::milliseconds(3000)) {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            if (m_buffer.size() >= 2 && (static_cast<std::uint8_t>(m_buffer[0]) & 0x0Fu) == 0x8) {
                return true;
            }
            // Drops what is buffered, unread text messages included, so read those that matter
            // before calling this.
            m_buffer.clear();
            if (m_fd < 0) {
                return true;
            }
            if (auto chunk = readSome(std::chrono::milliseconds(50))) {
                m_buffer += *chunk;
            }
        }
        return m_fd < 0;
    }

private:
    // "HTTP/1.1 " is 9 characters long, so the status of "HTTP/1.1 101" sits at 9 to 11. A shorter
    // or different start gives 0.
    static int statusOf(const std::string& head) {
        if (head.rfind("HTTP/1.1 ", 0) != 0 || head.size() < 12) {
            return 0;
        }
        return std::stoi(head.substr(9, 3));
    }
    // Bytes that arrive within the wait; nullopt on timeout or hang-up (hang-up closes).
    std::optional<std::string> readSome(std::chrono::milliseconds wait) {
        if (m_fd < 0) {
            return std::nullopt;
        }
        // A hang-up also makes poll report the socket as ready; recv then returns 0 and the socket
        // is closed below. A timeout leaves it open.
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) {
            return std::nullopt;
        }
        char buf[4096];
        const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
        if (n <= 0) {
            ::close(m_fd);
            m_fd = -1;
            return std::nullopt;
        }
        return std::string(buf, static_cast<std::size_t>(n));
    }

    // Owned here; -1 while there is no connection.
    int m_fd = -1;
    std::string m_buffer;
};

// Polls until the predicate holds or the wait runs out.
inline bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds wait = std::chrono::milliseconds(3000)) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last look, so a predicate that came true during the final sleep still counts.
    return done();
}

} // namespace nettest
