#pragma once
// The command line: standard options plus any the game adds before parsing.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RunOptions {
public:
    explicit RunOptions(std::string program = "bumpball", std::string version = "");

    bool headless = false;
    std::optional<int> frames;        // --frames N
    std::optional<double> seconds;    // --seconds S (game time)
    std::optional<std::filesystem::path> dataDir;   // --data-dir DIR
    std::optional<std::filesystem::path> assetsDir; // --assets DIR

    // Extra options: a flag, or one taking a value (return false to reject the value).
    void addFlag(std::string name, std::string help, std::function<void()> onSet);
    void addValue(std::string name, std::string valueName, std::string help,
                  std::function<bool(std::string_view)> onValue);

    enum class Outcome { Run, Exit };
    struct Result {
        Outcome outcome = Outcome::Run;
        int exitCode = 0; // meaningful for Exit: 0 after --help/--version, 2 on bad usage
    };
    // Accepts "--name value" and "--name=value". Help and version go to out, errors to err.
    Result parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
    std::string usage() const;

private:
    struct Option {
        std::string name;
        std::string valueName; // empty for flags
        std::string help;
        std::function<void()> onFlag;
        std::function<bool(std::string_view)> onValue;
    };
    const Option* findOption(std::string_view name) const;

    std::string m_program;
    std::string m_version;
    std::vector<Option> m_options;
    bool m_helpRequested = false;
    bool m_versionRequested = false;
};

} // namespace engine
