# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on its staging folder before each package is made: the .rpm's documents follow
# RPM distributions' layout. Debian's machine-readable copyright file and Debian-format
# changelog stay out of it (the .rpm's changelog is in its header); the licence text goes under
# /usr/share/licenses, where the package marks it with %license.
if(CPACK_GENERATOR STREQUAL "RPM")
  set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
  file(REMOVE "${root}/share/doc/kveldor-puzzle/copyright"
    "${root}/share/doc/kveldor-puzzle/changelog.gz")
  foreach(dir "${root}/share/doc/kveldor-puzzle" "${root}/share/doc")
    file(GLOB left "${dir}/*")
    if(NOT left)
      file(REMOVE_RECURSE "${dir}")
    endif()
  endforeach()
  file(MAKE_DIRECTORY "${root}/share/licenses/kveldor-puzzle")
  file(COPY_FILE "${CPACK_KVELDOR_LICENSE_FILE}" "${root}/share/licenses/kveldor-puzzle/COPYING")
endif()

# The .deb: AppStream 1.0 (Debian 13) warns of a record without a homepage, and lintian reports
# any warning of appstreamcli's as appstream-metadata-validation-failed; the record has a
# homepage only once the project has an address (KVELDOR_HOMEPAGE_URL), none yet. Where the
# build machine's appstreamcli finds fault with the staged record, and that warning is all it
# finds (tests/packaging/tst_package.sh validates the record on its own and allows no other), the
# package carries a lintian override saying so. AppStream 0.16 (Debian 12) does not warn: there
# the package has no override, which lintian would report unused.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
  file(GLOB records "${root}/share/metainfo/*.metainfo.xml")
  find_program(appstreamcli appstreamcli)
  if(appstreamcli AND records)
    execute_process(COMMAND ${appstreamcli} validate --no-net ${records}
      OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE failed)
    string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" faults "${report}")
    set(others "")
    foreach(fault IN LISTS faults)
      if(NOT fault MATCHES ":~: url-homepage-missing$")
        list(APPEND others "${fault}")
      endif()
    endforeach()
    if(failed AND faults AND NOT others)
      file(WRITE "${root}/share/lintian/overrides/kveldor-puzzle"
        "# AppStream warns that the record names no homepage (url-homepage-missing): the game has\n"
        "# no public address yet. The record is otherwise valid.\n"
        "kveldor-puzzle: appstream-metadata-validation-failed\n")
    endif()
  endif()
endif()
