# SPDX-License-Identifier: GPL-3.0-or-later
# The licences of libraries of Debian's packages that a build links into the program
# statically, as the packages record them.

# euclid_debian_licences(<folder> <system> <intro> <outro> <package>...): each package's
# copyright file into <folder> as <package>.copyright, and a README.txt of <intro>, one
# line a package naming its source package and version, and <outro>. The packages are
# those installed in <system>: / for this machine, or the folder of another system's root.
function(euclid_debian_licences folder system intro outro)
  find_program(EUCLID_DPKG_QUERY dpkg-query REQUIRED)
  file(MAKE_DIRECTORY ${folder})
  set(readme "${intro}")
  foreach(pkg IN LISTS ARGN)
    execute_process(COMMAND ${EUCLID_DPKG_QUERY} --admindir=${system}/var/lib/dpkg
                            -W "-f=\${source:Package} \${source:Version}" ${pkg}
                    OUTPUT_VARIABLE source COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND readme "  ${pkg}: source package ${source}, ${pkg}.copyright\n")
    configure_file(${system}/usr/share/doc/${pkg}/copyright ${folder}/${pkg}.copyright COPYONLY)
  endforeach()
  file(WRITE ${folder}/README.txt "${readme}${outro}")
endfunction()
