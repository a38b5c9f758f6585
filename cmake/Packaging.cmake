# `make package`: a Debian package of the suite (programs, the launcher with its applications
# menu entry and icon, manual pages, the guide), with the libraries it needs declared as
# dependencies by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME osv-suite)
set(CPACK_PACKAGE_VERSION ${OSV_SUITE_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gestione O.S.V.: archivio di lavoro e stampa dei versamenti delle quote sociali")
# The long description in Italian, the treasurers' language, then in English: lines under 80
# characters, a blank line between the two paragraphs (CPack writes it as Debian's " .").
set(CPACK_PACKAGE_DESCRIPTION
    "I programmi della Gestione O.S.V. per le sezioni locali, su un terminale di
testo: selarchi sceglie l'archivio di lavoro (l'anno di riferimento), menuosv
è il menu principale, prnquote mostra i versamenti delle quote sociali o li
stampa come lettera alla Segreteria Generale (anche in PDF), osvdata mostra i
file dei dati e li scrive per il foglio di calcolo. La guida per il tesoriere
è /usr/share/doc/osv-suite/GUIDA.md.

The dues suite of the O.S.V. local sections on a text terminal: selarchi
chooses the work archive, menuosv is the menu, prnquote shows or prints the
dues payments as the letter to the general secretariat (also as PDF), osvdata
shows the data files and writes them for spreadsheets. The user's guide (in
Italian) is /usr/share/doc/osv-suite/GUIDA.md.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "O.S.V. suite developers <osv-suite@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The terminal descriptions the programs draw with (tmux-256color included), and the font
# the letters are drawn with as PDF.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ncurses-base, fonts-dejavu-core")
# The applications menu's entry opens the suite in a terminal of the desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "x-terminal-emulator")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
