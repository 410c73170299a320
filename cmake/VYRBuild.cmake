# What every part of the build shares: the warnings, the installed layout, and the package that a
# consumer finds with find_package(VYREnsSharedModeler CONFIG).
include(CMakePackageConfigHelpers)

# The warnings every target of the project is built with; never part of what is installed. A
# target's property VYR_WARNING_EXCEPTIONS names the warnings it switches off, after the others.
# gcc 12, optimising, warns of overlapping copies inside std::string's own concatenation (its
# -Wrestrict false positive), so that warning is off for gcc before 13.
add_library(VYRWarnings INTERFACE)
target_compile_options(VYRWarnings INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${VYR_WARNINGS_AS_ERRORS}>:-Werror>
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
  $<GENEX_EVAL:$<TARGET_PROPERTY:VYR_WARNING_EXCEPTIONS>>)

# The installed tree: the host in bin/; the plug-in folder lib/ with the module, its descriptor
# beside it and the platform library (the host loads ../lib/libVYREnsSharedModeler.so); headers
# in one folder per library; the package's files in lib/cmake/VYREnsSharedModeler.
set(VYR_INSTALL_BINDIR bin)
set(VYR_INSTALL_LIBDIR lib)
set(VYR_INSTALL_INCLUDEDIR include)
set(VYR_INSTALL_PACKAGEDIR ${VYR_INSTALL_LIBDIR}/cmake/${PROJECT_NAME})
# Documents and examples, the host's manual page and completion, the pkg-config file.
set(VYR_INSTALL_DOCDIR share/doc/${PROJECT_NAME})
set(VYR_INSTALL_EXAMPLESDIR share/${PROJECT_NAME}/examples)
set(VYR_INSTALL_MANDIR share/man/man1)
set(VYR_INSTALL_COMPLETIONDIR share/bash-completion/completions)
set(VYR_INSTALL_PKGCONFIGDIR ${VYR_INSTALL_LIBDIR}/pkgconfig)

# vyr_directory_targets(<variable> <directory>)
# The compiled targets (libraries and executables) defined in the directory and below it.
function(vyr_directory_targets variable directory)
  set(found)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    vyr_directory_targets(below ${subdirectory})
    list(APPEND found ${below})
  endforeach()
  set(${variable} ${found} PARENT_SCOPE)
endfunction()

# vyr_versioned_library(<target>)
# The project's version on a shared library: libX.so.<major> as its SONAME, libX.so.<version> as
# its file; installed, it finds its neighbours in its own folder.
function(vyr_versioned_library target)
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    INSTALL_RPATH "$ORIGIN")
endfunction()

# The imported targets of the installed libraries, under VYREnsSharedModeler::, with a version
# file that accepts any request of the same major version.
function(vyr_install_package)
  set(VYR_PACKAGE_BUILD_TYPE "${CMAKE_BUILD_TYPE}")
  install(EXPORT VYREnsSharedModelerTargets
    NAMESPACE ${PROJECT_NAME}::
    DESTINATION ${VYR_INSTALL_PACKAGEDIR})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VYREnsSharedModelerConfig.cmake.in
    ${PROJECT_BINARY_DIR}/package/VYREnsSharedModelerConfig.cmake
    INSTALL_DESTINATION ${VYR_INSTALL_PACKAGEDIR})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/VYREnsSharedModelerConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/package/VYREnsSharedModelerConfig.cmake
                ${PROJECT_BINARY_DIR}/package/VYREnsSharedModelerConfigVersion.cmake
    DESTINATION ${VYR_INSTALL_PACKAGEDIR})
endfunction()

# vyr_host_manual(<host target>)
# The host's manual page and bash completion, written by the built host from its own option tables
# (so that they follow every command and option it has), and installed.
function(vyr_host_manual target)
  set(man ${PROJECT_BINARY_DIR}/share/vyrhost.1)
  set(completion ${PROJECT_BINARY_DIR}/share/vyrhost.bash)
  add_custom_command(OUTPUT ${man} ${completion}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/share
    COMMAND $<TARGET_FILE:${target}> help --write-man-page ${man} --write-bash-completion ${completion}
    DEPENDS ${target}
    COMMENT "Writing the manual page and the bash completion of ${target}")
  add_custom_target(${target}_manual ALL DEPENDS ${man} ${completion})
  install(FILES ${man} DESTINATION ${VYR_INSTALL_MANDIR})
  install(FILES ${completion} DESTINATION ${VYR_INSTALL_COMPLETIONDIR} RENAME vyrhost)
endfunction()

# vyr_install_share()
# The documents and the examples under share/, and a pkg-config file whose prefix is found from
# its own place, so that the installed tree still answers once moved.
function(vyr_install_share)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${VYR_INSTALL_DOCDIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${VYR_INSTALL_DOCDIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${VYR_INSTALL_EXAMPLESDIR})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/VYREnsSharedModeler.pc.in ${PROJECT_BINARY_DIR}/package/VYREnsSharedModeler.pc
    @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/VYREnsSharedModeler.pc DESTINATION ${VYR_INSTALL_PKGCONFIGDIR})
endfunction()
