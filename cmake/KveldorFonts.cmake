# SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Liberation 2 fonts of the build machine, found through fontconfig rather than at a fixed
# path: Debian 12 has them in fonts-liberation2 (/usr/share/fonts/truetype/liberation2), Debian
# 13 in fonts-liberation (/usr/share/fonts/truetype/liberation), whose fonts-liberation2 is only
# a transitional package there.

# kveldor_font_file(<var> <family> <style>): the file of the installed font <family> in <style>
# ("Liberation Sans" "Bold"), as fc-list lists it (the family and style exactly, no substitute);
# of two versions installed (Debian 12 can have Liberation 1.07 beside 2.1), the newest; empty
# when there is none, or no fc-list.
function(kveldor_font_file var family style)
  find_program(KVELDOR_FC_LIST fc-list NO_CMAKE_FIND_ROOT_PATH) # a program of the build machine, also in a cross build
  set(best "")
  if(NOT KVELDOR_FC_LIST)
    set(${var} "" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${KVELDOR_FC_LIST} "--format=%{fontversion} %{file}\\n" "${family}:style=${style}"
    OUTPUT_VARIABLE listed RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(best_version -1)
  if(NOT failed AND listed)
    string(REPLACE "\n" ";" lines "${listed}")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([0-9]+) (.+)$")
        set(version ${CMAKE_MATCH_1})
        set(path "${CMAKE_MATCH_2}")
        if(EXISTS "${path}" AND version GREATER best_version)
          set(best_version ${version})
          set(best "${path}")
        endif()
      endif()
    endforeach()
  endif()
  set(${var} "${best}" PARENT_SCOPE)
endfunction()

# kveldor_font_package(<var> <file>): the Debian package that installed <file> (dpkg-query -S),
# empty when dpkg knows of none.
function(kveldor_font_package var file)
  set(package "")
  find_program(KVELDOR_DPKG_QUERY dpkg-query NO_CMAKE_FIND_ROOT_PATH)
  if(KVELDOR_DPKG_QUERY)
    get_filename_component(real "${file}" REALPATH)
    foreach(path IN ITEMS "${file}" "${real}")
      execute_process(COMMAND ${KVELDOR_DPKG_QUERY} -S "${path}"
        OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(NOT failed AND owner MATCHES "^([^:, ]+)(:[a-z0-9]+)?: ")
        set(package ${CMAKE_MATCH_1})
        break()
      endif()
    endforeach()
  endif()
  set(${var} "${package}" PARENT_SCOPE)
endfunction()
