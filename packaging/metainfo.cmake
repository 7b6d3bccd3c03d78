# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the AppStream record from its template. Included by the build, and runnable on its own:
#   cmake -DTEMPLATE=<in> -DOUTPUT=<out> -DPROJECT_VERSION=<v> [-DKVELDOR_HOMEPAGE_URL=<url>]
#         -P metainfo.cmake
# AppStream accepts only web addresses for screenshots, and the game has no address of its own
# until someone publishes it, so the homepage and the screenshots (docs/*.png under that address)
# are listed only when KVELDOR_HOMEPAGE_URL is given.

# The date of the release named by the version.
set(KVELDOR_RELEASE_DATE 2026-12-15)

function(kveldor_write_metainfo template output homepage)
  set(KVELDOR_WEB_XML "")
  if(homepage)
    string(REGEX REPLACE "/+$" "" base "${homepage}")
    string(CONCAT KVELDOR_WEB_XML
      "  <url type=\"homepage\">${base}</url>\n"
      "  <screenshots>\n"
      "    <screenshot type=\"default\">\n"
      "      <caption>The conditions of the puzzle</caption>\n"
      "      <caption xml:lang=\"ru\">Условия задачи</caption>\n"
      "      <image>${base}/docs/conditions-page.png</image>\n"
      "    </screenshot>\n"
      "    <screenshot>\n"
      "      <caption>The board, the pictures and the results</caption>\n"
      "      <caption xml:lang=\"ru\">Решение и результаты</caption>\n"
      "      <image>${base}/docs/solution-page.png</image>\n"
      "    </screenshot>\n"
      "  </screenshots>\n")
  endif()
  configure_file(${template} ${output} @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  kveldor_write_metainfo("${TEMPLATE}" "${OUTPUT}" "${KVELDOR_HOMEPAGE_URL}")
endif()
