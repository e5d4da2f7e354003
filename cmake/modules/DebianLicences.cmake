# SPDX-License-Identifier: GPL-3.0-or-later
# The licences of libraries of Debian's packages that a build links into the program
# statically, as the packages record them.

# euclid_debian_licences(<folder> <dpkg-query> <intro> <outro> <package>...): each
# package's copyright file into <folder> as <package>.copyright, and a README.txt of
# <intro>, one line a package naming its source package and version, and <outro>.
function(euclid_debian_licences folder dpkg_query intro outro)
  file(MAKE_DIRECTORY ${folder})
  set(readme "${intro}")
  foreach(pkg IN LISTS ARGN)
    execute_process(COMMAND ${dpkg_query} -W "-f=\${source:Package} \${source:Version}" ${pkg}
                    OUTPUT_VARIABLE source COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND readme "  ${pkg}: source package ${source}, ${pkg}.copyright\n")
    configure_file(/usr/share/doc/${pkg}/copyright ${folder}/${pkg}.copyright COPYONLY)
  endforeach()
  file(WRITE ${folder}/README.txt "${readme}${outro}")
endfunction()
