# Runs at install time, when the prefix is known: the launcher starts the
# installed program by its absolute path and shows the installed icon, since
# the folder is one of the user's choosing rather than a system location.
# ZYNOR_DESKTOP_TEMPLATE and ZYNOR_DESKTOP_FILE are set by the install code
# before this script.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)

# Exec takes its argument in double quotes, inside which " ` $ and \ are
# escaped with a backslash; every backslash is then escaped once more as the
# value is a string, and % is doubled since it starts a field code.
set(exec "${prefix}/zynor")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(ZYNOR_DESKTOP_EXEC "\"${exec}\"")

set(icon "${prefix}/share/icons/hicolor/scalable/apps/zynor.svg")
string(REPLACE "\\" "\\\\" ZYNOR_DESKTOP_ICON "${icon}")

configure_file("${ZYNOR_DESKTOP_TEMPLATE}" "${ZYNOR_DESKTOP_FILE}" @ONLY)
