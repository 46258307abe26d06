# Windows packages (cpack in the Windows build folder):
#   cpack -G NSIS  a per-machine installer into Program Files with a Start-menu entry, an
#                  uninstaller and the ".qvl" file association, in English or German, made from
#                  the project's own installer script (packaging/windows/NSIS.template.in)
#   cpack -G ZIP   a portable zip: the single program file and the README
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME tarnel-feeder-programmer)
set(CPACK_PACKAGE_VENDOR "Tarnel Feeder Programmer developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Programs Tarnel Feeder remotes over USB")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME tarnel-feeder-programmer-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tarnel Feeder Programmer")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Tarnel Feeder Programmer")
set(CPACK_STRIP_FILES ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)

# NSIS: per machine (the installer asks for administrator rights), 64-bit Program Files. The
# installer is itself a 64-bit program, as the program it installs: it runs where the program can.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME "Tarnel Feeder Programmer")
set(CPACK_NSIS_PACKAGE_NAME "Tarnel Feeder Programmer")
set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/src/app/windows/tarnel-feeder-programmer.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/src/app/windows/tarnel-feeder-programmer.ico)
# The pictures of the installer's pages, with the program's icon and name (scripts/render-icons.sh).
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${PROJECT_SOURCE_DIR}/packaging/windows/installer-welcome.bmp)
set(CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP ${PROJECT_SOURCE_DIR}/packaging/windows/installer-welcome.bmp)
set(CPACK_NSIS_MUI_HEADERIMAGE ${PROJECT_SOURCE_DIR}/packaging/windows/installer-header.bmp)
set(CPACK_NSIS_INSTALLED_ICON_NAME tarnel-feeder-programmer.exe)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# A licence page only for a licence the project carries; CPack's stand-in text is never shown.
set(CPACK_NSIS_TARNEL_LICENSE_PAGE "")
foreach(licence LICENSE LICENSE.txt LICENSE.md COPYING)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${licence})
    set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/${licence})
    set(CPACK_NSIS_TARNEL_LICENSE_PAGE "!insertmacro MUI_PAGE_LICENSE '${CPACK_RESOURCE_FILE_LICENSE}'")
    break()
  endif()
endforeach()
# CPack finds the installer script NSIS.template.in on its module path.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows ${CMAKE_MODULE_PATH})
# ".qvl" files open in the program, which takes the file as its first argument. Written for
# the machine (HKLM\Software\Classes), named in the installer's language (FileTypeName in the
# installer script); the extension is given back only while it is still ours.
set(tarnel_prog_id "TarnelFeeder.Program")
set(tarnel_classes "Software\\\\Classes")
set(tarnel_exe "$INSTDIR\\\\tarnel-feeder-programmer.exe")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  WriteRegStr HKLM '${tarnel_classes}\\\\.qvl' '' '${tarnel_prog_id}'
  WriteRegStr HKLM '${tarnel_classes}\\\\${tarnel_prog_id}' '' '$(FileTypeName)'
  WriteRegStr HKLM '${tarnel_classes}\\\\${tarnel_prog_id}\\\\DefaultIcon' '' '${tarnel_exe},0'
  WriteRegStr HKLM '${tarnel_classes}\\\\${tarnel_prog_id}\\\\shell\\\\open\\\\command' '' '\\\"${tarnel_exe}\\\" \\\"%1\\\"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  ReadRegStr $0 HKLM '${tarnel_classes}\\\\.qvl' ''
  StrCmp $0 '${tarnel_prog_id}' 0 +2
    DeleteRegKey HKLM '${tarnel_classes}\\\\.qvl'
  DeleteRegKey HKLM '${tarnel_classes}\\\\${tarnel_prog_id}'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
")

include(CPack)
