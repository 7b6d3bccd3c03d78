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
