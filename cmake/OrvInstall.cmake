# The installed layout (cmake --install, and the Debian packages built from it by debian/rules):
#   bin/OrvSignerDlg                           the dialog server
#   <libdir>/libOrvGUIDialogs.so.<version>     the library, with its soname link and development link
#   include/OrvGUIDialogs/                     OrvGUIDialogs.h (C), OrvDialogs.h (C++) and what they include
#   <libexecdir>/OrvGUIDialogs/PromptHost      started by the library, never by a user
#   share/OrvSignerDlg/schemas/                the message schemas OrvSignerDlg is started with
#   <libdir>/pkgconfig/OrvGUIDialogs.pc        variable "prompthost" names the installed PromptHost
#   <libdir>/cmake/OrvGUIDialogs/              find_package(OrvGUIDialogs): OrvGUIDialogs::OrvGUIDialogs,
#                                              OrvGUIDialogs::PromptHost and OrvGUIDialogs_PROMPTHOST
#   share/doc/orv-dialogs/                     the client documentation and the examples
#   share/man/man1/OrvSignerDlg.1, share/man/man3/libOrvGUIDialogs.3   (docs/man, when pandoc is there)
# <libdir> is lib, or lib/<triplet> under /usr on Debian; <libexecdir> is libexec, and the Debian packages
# set it to lib/<triplet>: every file of the library package then lies in its architecture's own folder,
# and the packages of two architectures can be installed side by side.
# Nothing installed carries a run path: the programs link only system libraries, and clients find the
# library on the linker's default path (or through their own run path for another prefix).
include(CMakePackageConfigHelpers)

set(ORV_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/OrvGUIDialogs)
set(ORV_INSTALL_HOSTDIR ${CMAKE_INSTALL_LIBEXECDIR}/OrvGUIDialogs)
set(ORV_INSTALL_SCHEMASDIR ${CMAKE_INSTALL_DATADIR}/OrvSignerDlg/schemas)
set(ORV_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/OrvGUIDialogs)
set(ORV_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/orv-dialogs)

install(TARGETS OrvSignerDlg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS PromptHost EXPORT OrvGUIDialogsTargets RUNTIME DESTINATION ${ORV_INSTALL_HOSTDIR})
install(TARGETS OrvGUIDialogs EXPORT OrvGUIDialogsTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Unspecified
  INCLUDES DESTINATION ${ORV_INSTALL_INCLUDEDIR})
install(FILES dialogs-lib/OrvGUIDialogs.h dialogs-lib/OrvDialogs.h DESTINATION ${ORV_INSTALL_INCLUDEDIR})
install(FILES dialogs-common/DialogsExport.h dialogs-common/Util.h
  DESTINATION ${ORV_INSTALL_INCLUDEDIR}/dialogs-common)
install(DIRECTORY schemas/ DESTINATION ${ORV_INSTALL_SCHEMASDIR} FILES_MATCHING PATTERN "*.json")

# pkg-config: the prefix is found from the file's own place, so that a tree unpacked anywhere (dpkg -x, a
# copied prefix) is used as it lies.
file(RELATIVE_PATH ORV_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" ORV_PC_TO_PREFIX "${ORV_PC_TO_PREFIX}")
configure_file(cmake/OrvGUIDialogs.pc.in ${PROJECT_BINARY_DIR}/OrvGUIDialogs.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/OrvGUIDialogs.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(EXPORT OrvGUIDialogsTargets NAMESPACE OrvGUIDialogs:: DESTINATION ${ORV_INSTALL_CMAKEDIR})
configure_package_config_file(cmake/OrvGUIDialogsConfig.cmake.in
  ${PROJECT_BINARY_DIR}/OrvGUIDialogsConfig.cmake
  INSTALL_DESTINATION ${ORV_INSTALL_CMAKEDIR}
  PATH_VARS ORV_INSTALL_HOSTDIR ORV_INSTALL_SCHEMASDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrvGUIDialogsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OrvGUIDialogsConfig.cmake ${PROJECT_BINARY_DIR}/OrvGUIDialogsConfigVersion.cmake
  DESTINATION ${ORV_INSTALL_CMAKEDIR})

install(FILES docs/protocol.md docs/c-api.md DESTINATION ${ORV_INSTALL_DOCDIR})
install(DIRECTORY docs/images DESTINATION ${ORV_INSTALL_DOCDIR} OPTIONAL)
install(DIRECTORY examples/ DESTINATION ${ORV_INSTALL_DOCDIR}/examples PATTERN "__pycache__" EXCLUDE)
