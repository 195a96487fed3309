/*
 * Runs the script with its standard input and output tied to two pipes, so a command is a line
 * written and an answer a line read back. ask() pairs the two; with send() and answer() used
 * apart, answers come in the order the script wrote them. Bytes read beyond one line wait in
 * m_buffer for the next answer().
 */
#pragma once
// A phone's browser for tests: scripts/phone-browser.py (headless Chromium through its DevTools
// protocol) in a child process, one command and one answer a line. While a test waits for an
// answer it keeps running game frames.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class BrowserPhone {
public:
    // The scripts folder lies beside the assets folder. The macro must not end in a slash, or
    // parent_path() would strip only that.
    static std::filesystem::path script() {
        return std::filesystem::path(BUMPBALL_ASSETS_DIR).parent_path() / "scripts" / "phone-browser.py";
    }

    BrowserPhone() {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
            return;
        }
        m_pid = ::fork();
        // The child closes the ends that belong to the parent; if it kept the write end of its own
        // input, it would never see that input end.
        if (m_pid == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            // If python3 cannot be started, _exit() ends the child at once, without running the
            // exit handlers it inherited from the test process.
            const std::string path = script().string();
            ::execl("/usr/bin/python3", "python3", path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_in = toChild[1];
        m_out = fromChild[0];
    }
    ~BrowserPhone() {
        if (m_in >= 0) {
            send("quit");
            ::close(m_in);
        }
        if (m_pid > 0) {
            // waitpid() gives 0 while the child still runs, so this waits up to 100 x 50 ms = 5 s.
            // Once the child is reaped, the next call gives -1 and the kill is skipped.
            for (int i = 0; i < 100 && ::waitpid(m_pid, nullptr, WNOHANG) == 0; ++i) {
                ::usleep(50000);
            }
            if (::waitpid(m_pid, nullptr, WNOHANG) == 0) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, nullptr, 0);
            }
        }
        // Closed last, so the script can still write while it shuts down.
        if (m_out >= 0) {
            ::close(m_out);
        }
    }
    // A copy would close the same pipes and wait for the same child a second time.
    BrowserPhone(const BrowserPhone&) = delete;
    BrowserPhone& operator=(const BrowserPhone&) = delete;

    void send(const std::string& command) {
        const std::string line = command + "\n";
        [[maybe_unused]] const auto n = ::write(m_in, line.data(), line.size());
    }

    // The next answer; `meanwhile` runs between short waits (game frames).
    std::optional<std::string> answer(const std::function<void()>& meanwhile,
                                      std::chrono::milliseconds wait = std::chrono::seconds(60)) {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            // Looked at before polling, because one read can bring several lines and the later
            // ones would otherwise wait for new output.
            if (const auto split = m_buffer.find('\n'); split != std::string::npos) {
                std::string line = m_buffer.substr(0, split);
                m_buffer.erase(0, split + 1);
                return line;
            }
            pollfd p{m_out, POLLIN, 0};
            if (::poll(&p, 1, 2) > 0) {
                char buf[512];
                const ssize_t n = ::read(m_out, buf, sizeof buf);
                // End of output means the script is gone, so the caller gets nothing at once and
                // does not sit out the whole wait.
                if (n <= 0) {
                    return std::nullopt;
                }
                m_buffer.append(buf, static_cast<std::size_t>(n));
            }
            if (meanwhile) {
                meanwhile();
            }
        }
        return std::nullopt;
    }
    std::optional<std::string> ask(const std::string& command, const std::function<void()>& meanwhile) {
        send(command);
        return answer(meanwhile);
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_buffer;
};
