// A small full-screen program for the terminal tests: the suite's ground, the selector's
// shaded panel, a framed box with its shadow, a title and a blinking line; then it reads
// keys up to Enter. Ins switches the cursor to the block of insert mode and Del back to the
// underline. Started as `terminal_demo crash`, it faults on the first key instead, the way a
// program's own bug would (a store through a bad pointer).

#include <cstdint>
#include <cstdio>
#include <string>

#include "screen_toolkit/colours.h"
#include "screen_toolkit/framed_box.h"
#include "platform/full_screen_program.h"

int main(int argc, char** argv) {
    const bool crashOnKey = argc > 1 && std::string(argv[1]) == "crash";
    return osv::runFullScreenProgram([crashOnKey](osv::Platform& platform, std::string& farewell) {
        osv::Screen& screen = platform.screen;
        screen.setColour(osv::colour::white, osv::colour::blue);
        screen.clear();
        osv::drawShadedPanel(screen, osv::glyph::lightShade, osv::glyph::mediumShade, osv::glyph::darkShade);
        osv::drawFramedBox(screen, {15, 32, 14, 1, 11});
        screen.setColour(osv::colour::white, osv::colour::red);
        screen.locate(1, 28);
        screen.print("TERMINAL DEMO \x85\x82");
        screen.setColour(osv::colour::white, 13 - 11);
        screen.locate(16, 33);
        screen.print("PREMI UN TASTO");
        screen.setColour(osv::colour::white + osv::colour::blink, osv::colour::red);
        screen.locate(22, 1);
        screen.print("<Confermi S/N>");
        screen.locate(16, 47, true, osv::cursorShape::underlineStart, osv::cursorShape::stop);
        // Reads keys up to Enter and names them on the way out, so a test can see what the
        // terminal's keys became.
        farewell = "keys:";
        for (std::string k; (k = platform.keyboard.readKey()) != "\r";) {
            if (crashOnKey) {
                // Not address 0: the undefined-behaviour checks would stop a null store first.
                volatile int* bad = reinterpret_cast<volatile int*>(std::uintptr_t{64});
                *bad = 1;
            }
            if (osv::key::isExtended(k, osv::key::insert))
                screen.locate(16, 47, true, osv::cursorShape::blockStart, osv::cursorShape::stop);
            if (osv::key::isExtended(k, osv::key::del))
                screen.locate(16, 47, true, osv::cursorShape::underlineStart, osv::cursorShape::stop);
            farewell += ' ';
            for (std::size_t i = 0; i < k.size(); ++i) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(k[i]));
                farewell += (i > 0 ? "-" : "") + std::string(hex);
            }
        }
        return 0;
    });
}
