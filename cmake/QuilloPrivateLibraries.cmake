# Built as shared libraries, the programs need theirs once installed: in the package's private
# folder, found from the program's own place so that any install prefix works.
include(GNUInstallDirs)
set(QUILLO_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/quillo-vela)
if(BUILD_SHARED_LIBS)
  file(RELATIVE_PATH quillo_libdir_from_bin /${CMAKE_INSTALL_BINDIR} /${QUILLO_PRIVATE_LIBDIR})
  set(CMAKE_INSTALL_RPATH "$ORIGIN/${quillo_libdir_from_bin};$ORIGIN")
endif()

# Installs every shared library that the given source folders define.
function(quillo_install_private_libraries)
  if(NOT BUILD_SHARED_LIBS)
    return()
  endif()
  foreach(folder IN LISTS ARGN)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "SHARED_LIBRARY")
        install(TARGETS ${target} LIBRARY DESTINATION ${QUILLO_PRIVATE_LIBDIR}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        set_property(GLOBAL APPEND PROPERTY QUILLO_PRIVATE_LIBRARIES ${target})
      endif()
    endforeach()
  endforeach()
endfunction()
