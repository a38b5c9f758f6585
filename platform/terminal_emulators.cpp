#include "platform/terminal_emulators.h"

#include <algorithm>
#include <array>

namespace osv::terminalEmulator {

namespace {

// How a terminal takes the window's size and the command to run.
enum class Style {
    xterm,      // -T TITLE -geometry 80x25 -e COMMAND...
    gnome,      // --geometry=80x25 --title=TITLE -- COMMAND...
    execute,    // --geometry=80x25 --title=TITLE -x COMMAND...
    konsole,    // -p TerminalColumns=80 -p TerminalRows=25 -e COMMAND...
    kitty,      // -o initial_window_width=80c ... -T TITLE COMMAND...
    alacritty,  // -o window.dimensions.columns=80 ... -T TITLE -e COMMAND...
    plain,      // -T TITLE -e COMMAND...
};

struct Terminal {
    std::string_view name;
    Style style;
    std::string_view desktop;  // the desktop it comes with (XDG_CURRENT_DESKTOP), if any
};

// The desktops' own terminals first, then the others, each as its program is named.
constexpr std::array<Terminal, 11> terminals{{
    {"gnome-terminal", Style::gnome, "GNOME"},
    {"konsole", Style::konsole, "KDE"},
    {"xfce4-terminal", Style::execute, "XFCE"},
    {"mate-terminal", Style::execute, "MATE"},
    {"qterminal", Style::plain, "LXQt"},
    {"lxterminal", Style::plain, "LXDE"},
    {"kitty", Style::kitty, ""},
    {"alacritty", Style::alacritty, ""},
    {"xterm", Style::xterm, ""},
    {"uxterm", Style::xterm, ""},
    {"urxvt", Style::xterm, ""},
}};

std::string_view programName(std::string_view terminal) {
    if (const auto slash = terminal.rfind('/'); slash != std::string_view::npos) terminal.remove_prefix(slash + 1);
    constexpr std::string_view wrapper = ".wrapper";
    if (terminal.ends_with(wrapper)) terminal.remove_suffix(wrapper.size());
    return terminal;
}

const Terminal* find(std::string_view terminal) {
    const std::string_view name = programName(terminal);
    const auto found = std::find_if(terminals.begin(), terminals.end(), [&](const Terminal& t) { return t.name == name; });
    return found == terminals.end() ? nullptr : &*found;
}

}  // namespace

std::vector<std::string> arguments(std::string_view terminal, std::string_view title,
                                   const std::vector<std::string>& command) {
    const std::string size = std::to_string(columns) + "x" + std::to_string(rows);
    const std::string titleText(title);
    const Terminal* known = find(terminal);
    std::vector<std::string> args;
    switch (known ? known->style : Style::plain) {
        case Style::xterm: args = {"-T", titleText, "-geometry", size, "-e"}; break;
        case Style::gnome: args = {"--geometry=" + size, "--title=" + titleText, "--"}; break;
        case Style::execute: args = {"--geometry=" + size, "--title=" + titleText, "-x"}; break;
        case Style::konsole:
            args = {"-p", "TerminalColumns=" + std::to_string(columns), "-p", "TerminalRows=" + std::to_string(rows), "-e"};
            break;
        case Style::kitty:
            args = {"-o", "initial_window_width=" + std::to_string(columns) + "c", "-o",
                    "initial_window_height=" + std::to_string(rows) + "c", "-o", "remember_window_size=no", "-T", titleText};
            break;
        case Style::alacritty:
            args = {"-o", "window.dimensions.columns=" + std::to_string(columns), "-o",
                    "window.dimensions.lines=" + std::to_string(rows), "-T", titleText, "-e"};
            break;
        case Style::plain: args = {"-T", titleText, "-e"}; break;
    }
    args.insert(args.end(), command.begin(), command.end());
    return args;
}

bool isKnown(std::string_view terminal) { return find(terminal) != nullptr; }

std::vector<std::string> candidates(std::string_view currentDesktop) {
    std::vector<std::string> names;
    // The desktop's own terminal first: XDG_CURRENT_DESKTOP may name several ("ubuntu:GNOME").
    while (!currentDesktop.empty()) {
        const auto colon = currentDesktop.find(':');
        const std::string_view desktop = currentDesktop.substr(0, colon);
        for (const auto& terminal : terminals)
            if (!terminal.desktop.empty() && terminal.desktop == desktop) names.emplace_back(terminal.name);
        if (colon == std::string_view::npos) break;
        currentDesktop.remove_prefix(colon + 1);
    }
    names.emplace_back(systemDefault);
    for (const auto& terminal : terminals)
        if (std::find(names.begin(), names.end(), terminal.name) == names.end()) names.emplace_back(terminal.name);
    return names;
}

}  // namespace osv::terminalEmulator
