# The version the programs answer to --version (suite_data/suite_command_line.h), for everything the
# build writes it into (the Debian package, the Windows programs' version information and
# the installer), so that none of them disagrees with the programs.
file(STRINGS ${PROJECT_SOURCE_DIR}/suite_data/suite_command_line.h OSV_VERSION_LINE REGEX "suiteVersion = \"[^\"]+\"")
string(REGEX REPLACE ".*suiteVersion = \"([^\"]+)\".*" "\\1" OSV_SUITE_VERSION "${OSV_VERSION_LINE}")
if(NOT OSV_SUITE_VERSION MATCHES "^[0-9][0-9.]*$")
  message(FATAL_ERROR "no suite version found in suite_data/suite_command_line.h")
endif()
