# The Debian package (cpack -G DEB in the build folder): one package with the three programs, the
# library and its development files. Its dependencies on the system's runtime libraries are computed
# from the binaries by dpkg-shlibdeps, so it installs with "apt-get install ./<file>.deb".
set(CPACK_PACKAGE_NAME orv-dialogs)
set(CPACK_PACKAGE_VENDOR "Orv")
set(CPACK_PACKAGE_CONTACT "Orv dialogs maintainers <dialogs@orv.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dialogs of a signing client: dialog server, dialog library and its host")
set(CPACK_PACKAGE_DESCRIPTION
  "OrvSignerDlg shows busy and multi-step progress dialogs driven by JSON requests on its standard input; libOrvGUIDialogs offers message, question, file, certificate, signature confirmation, selection, PKCS#12 and re-insert-card dialogs through a C interface and starts PromptHost to show them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A shlibs file for clients' own dpkg-shlibdeps, and the ldconfig trigger for the new soname.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
