/*
 * Parses the command line against a table of options, each pairing a name and help text with a
 * callback that stores the result. The constructor registers the built-in options, and addFlag()
 * and addValue() extend the same table, which usage() also prints. parse() applies options from
 * left to right, so a repeated option overwrites its earlier value. Its result tells the caller
 * either to run or to exit with a given code.
 */
#include "engine/core/RunOptions.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>

namespace engine {
namespace {
template <class T>
bool parseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be consumed: "12x" stops at the x and fails, and a number too large for
    // T fails through ec.
    return ec == std::errc() && ptr == end;
}
} // namespace

RunOptions::RunOptions(std::string program, std::string version)
    : m_program(std::move(program)), m_version(std::move(version)) {
    // The callbacks capture this, so the object must stay at the same address for as long as they
    // may be called.
    addFlag("--headless", "no window, no audio device; fixed simulated frame time of 1/60 s, as fast as the "
                          "machine allows",
            [this] { headless = true; });
    addValue("--frames", "N", "stop after N frames", [this](std::string_view v) {
        int n = 0;
        if (!parseNumber(v, n) || n <= 0) {
            return false;
        }
        frames = n;
        return true;
    });
    addValue("--seconds", "S", "stop after S seconds (simulated when headless)", [this](std::string_view v) {
        double s = 0.0;
        // from_chars accepts "inf" and "nan" as doubles, hence the isfinite test.
        if (!parseNumber(v, s) || !std::isfinite(s) || s <= 0.0) {
            return false;
        }
        seconds = s;
        return true;
    });
    addValue("--data-dir", "DIR", "keep settings records in DIR instead of the per-user data folder",
             [this](std::string_view v) {
                 if (v.empty()) {
                     return false;
                 }
                 dataDir = std::filesystem::path(v);
                 return true;
             });
    addValue("--assets", "DIR", "read authored data from DIR instead of the installed (or source tree's) assets folder",
             [this](std::string_view v) {
                 if (v.empty()) {
                     return false;
                 }
                 assetsDir = std::filesystem::path(v);
                 return true;
             });
    addFlag("--help", "print the options", [this] { m_helpRequested = true; });
    addFlag("--version", "print the version", [this] { m_versionRequested = true; });
}

void RunOptions::addFlag(std::string name, std::string help, std::function<void()> onSet) {
    // An empty valueName is what marks a flag; parse() relies on it to choose between the two
    // callbacks, one of which is null.
    m_options.push_back({std::move(name), "", std::move(help), std::move(onSet), nullptr});
}

void RunOptions::addValue(std::string name, std::string valueName, std::string help,
                          std::function<bool(std::string_view)> onValue) {
    m_options.push_back({std::move(name), std::move(valueName), std::move(help), nullptr, std::move(onValue)});
}

const RunOptions::Option* RunOptions::findOption(std::string_view name) const {
    for (const Option& o : m_options) {
        if (o.name == name) {
            // Points into m_options, so adding an option may invalidate it.
            return &o;
        }
    }
    return nullptr;
}

std::string RunOptions::usage() const {
    std::ostringstream out;
    out << "usage: " << m_program << " [options]\n\noptions:\n";
    std::size_t width = 0;
    for (const Option& o : m_options) {
        // The extra 1 is the space between name and value: "--data-dir DIR" takes 10 + 1 + 3 = 14
        // columns.
        width = std::max(width, o.name.size() + (o.valueName.empty() ? 0 : o.valueName.size() + 1));
    }
    for (const Option& o : m_options) {
        std::string left = o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        // Pads to the widest entry plus two spaces; at width 14, "--help" is followed by 10.
        out << "  " << left << std::string(width - left.size() + 2, ' ') << o.help << "\n";
    }
    return out.str();
}

RunOptions::Result RunOptions::parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    auto fail = [&](const std::string& message) {
        // Usage errors go to err with exit code 2, whereas requested help goes to out with code 0.
        err << m_program << ": " << message << "\n\n" << usage();
        return Result{Outcome::Exit, 2};
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Splits at the first '=' only, so "--assets=a=b" yields the value "a=b".
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const Option* option = findOption(name);
        if (!option) {
            return fail("unknown option '" + std::string(arg) + "'");
        }
        if (option->valueName.empty()) {
            // Tests for presence, not content: "--headless=" is refused too, although its value is
            // empty.
            if (inlineValue) {
                return fail("option " + option->name + " takes no value");
            }
            option->onFlag();
            continue;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < argc && argv[i + 1]) {
            // Takes the next argument whatever it looks like, so "--data-dir --help" names a
            // folder "--help". Advancing i keeps the loop from reading it again as an option.
            value = argv[++i];
        } else {
            return fail("option " + option->name + " needs " + option->valueName);
        }
        if (!option->onValue(value)) {
            return fail("bad value '" + std::string(value) + "' for " + option->name);
        }
    }
    // Handled after the loop so that a bad argument anywhere on the line still fails with code 2.
    // Help wins when the version is requested as well.
    if (m_helpRequested) {
        out << usage();
        return {Outcome::Exit, 0};
    }
    if (m_versionRequested) {
        out << m_program << " " << m_version << "\n";
        return {Outcome::Exit, 0};
    }
    return {Outcome::Run, 0};
}

} // namespace engine
