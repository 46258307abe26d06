# The program's catalogs, compiled at build time from po/*.po into
# ${TARNEL_LOCALE_BUILD_DIR}/<language>/LC_MESSAGES/tarnel-feeder-programmer.mo (the build's
# locale folder), where the program and the test suites find them from their own folders. With
# the tests, also the pseudo-language "qps", made from the template: every text accented, longer
# and between markers (po/pseudo-language.awk). It is for the tests only and is never installed.
find_program(MSGFMT msgfmt REQUIRED)
set(TARNEL_CATALOG_DOMAIN tarnel-feeder-programmer)
set(TARNEL_LOCALE_BUILD_DIR ${PROJECT_BINARY_DIR}/locale)
set(TARNEL_POT ${PROJECT_SOURCE_DIR}/po/${TARNEL_CATALOG_DOMAIN}.pot)

file(GLOB TARNEL_PO_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(TARNEL_LANGUAGES)
set(TARNEL_MO_FILES)
foreach(po IN LISTS TARNEL_PO_FILES)
  get_filename_component(language ${po} NAME_WE)
  set(mo ${TARNEL_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES/${TARNEL_CATALOG_DOMAIN}.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TARNEL_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po} VERBATIM)
  list(APPEND TARNEL_LANGUAGES ${language})
  list(APPEND TARNEL_MO_FILES ${mo})
  set(TARNEL_MO_${language} ${mo})
endforeach()

if(TARNEL_BUILD_TESTS AND EXISTS ${TARNEL_POT})
  find_program(MSGINIT msginit REQUIRED)
  find_program(MSGFILTER msgfilter REQUIRED)
  find_program(AWK NAMES mawk gawk awk REQUIRED)
  set(pseudo_dir ${PROJECT_BINARY_DIR}/po)
  set(pseudo_po ${pseudo_dir}/qps.po)
  set(TARNEL_MO_qps ${TARNEL_LOCALE_BUILD_DIR}/qps/LC_MESSAGES/${TARNEL_CATALOG_DOMAIN}.mo)
  add_custom_command(OUTPUT ${TARNEL_MO_qps}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pseudo_dir} ${TARNEL_LOCALE_BUILD_DIR}/qps/LC_MESSAGES
    # English's own catalog (every text its own translation, English plural forms) ...
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
            ${MSGINIT} --no-translator --no-wrap --locale=en_US.UTF-8 --input=${TARNEL_POT}
            --output-file=${pseudo_dir}/en.po
    COMMAND sed -i -e "s/charset=[A-Za-z0-9-]*/charset=UTF-8/"
            -e "s/^\"PO-Revision-Date: .*/\"PO-Revision-Date: 2026-01-01 00:00+0000\\\\n\"/"
            ${pseudo_dir}/en.po
    # ... each text turned into the pseudo-language.
    COMMAND ${MSGFILTER} --keep-header --no-wrap --input=${pseudo_dir}/en.po --output-file=${pseudo_po}
            ${AWK} -f ${PROJECT_SOURCE_DIR}/po/pseudo-language.awk
    COMMAND ${MSGFMT} --check -o ${TARNEL_MO_qps} ${pseudo_po}
    DEPENDS ${TARNEL_POT} ${PROJECT_SOURCE_DIR}/po/pseudo-language.awk VERBATIM)
  list(APPEND TARNEL_MO_FILES ${TARNEL_MO_qps})
endif()

add_custom_target(tarnel_catalogs ALL DEPENDS ${TARNEL_MO_FILES})

if(NOT WIN32)
  foreach(language IN LISTS TARNEL_LANGUAGES)
    install(FILES ${TARNEL_MO_${language}}
            DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
  endforeach()
endif()
