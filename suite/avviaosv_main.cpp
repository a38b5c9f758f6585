// avviaosv: the suite started from its icon or shortcut. Outside a text window it opens the
// desktop's terminal and runs there; in the window it finds the data folder in the user's
// settings (asking for it at the first start), and starts SELARCHI in it.

#include <iostream>

#include "desktop_launcher/desktop_launcher.h"
#include "desktop_launcher/launcher_texts.h"
#include "platform/desktop_window.h"
#include "platform/user_settings.h"
#include "platform/user_text_streams.h"
#include "suite_data/suite_names.h"
#include "suite_data/suite_output_policy.h"
#include "tools/data_files.h"
#include "tools/demo_suite.h"

int main(int argc, char** argv) {
    const osv::UserTextStreams userText;
    const std::vector<std::string> arguments = osv::desktop::commandLineArguments(argc, argv);
    std::vector<const char*> argumentText;
    for (const auto& argument : arguments) argumentText.push_back(argument.c_str());
    const auto request = osv::launcher::readCommandLine(static_cast<int>(argumentText.size()), argumentText.data(), std::cout, std::cerr);
    using Kind = osv::launcher::Request::Kind;
    if (request.kind == Kind::answered) return request.status;

    osv::launcher::Services services;
    services.readLine = osv::desktop::readTypedLine;
    services.out = &std::cout;
    services.runSelector = [](const std::filesystem::path& folder) {
        return osv::desktop::runProgramIn(osv::programName::selector, folder);
    };
    services.writeDemo = [](const std::filesystem::path& folder) {
        try {
            osv::demo::writeDemoSuite(folder);
        } catch (const std::exception& error) {
            throw std::runtime_error(osv::dataFiles::errorText(error));
        }
    };
    services.settingsFile = osv::userSettingsFile();
    services.homeFolder = osv::desktop::homeFolder();
    services.policy = &osv::suiteOutputPolicy();

    if (request.kind == Kind::recordFolder) return osv::launcher::recordFolder(request.folder, services, std::cerr);
    if (!osv::desktop::inTextWindow()) {
        // Only returns when no terminal could be opened: the desktop keeps this in its log.
        std::cerr << osv::launcherText::notStarted(osv::desktop::openTerminalWindow(arguments, osv::launcherText::product));
        return osv::launcher::notStartedStatus;
    }
    osv::desktop::prepareTextWindow(osv::launcherText::product);
    return osv::launcher::start(request.kind == Kind::chooseFolder, services);
}
