# vyr_add_test(<name> [LINKS_MODULE] [DIRECTORY <folder>])
# The test program test_<name>, built from every .cpp file of the folder (tests/<name> by
# default) with the shared test support: the platform's declarations, the stand-in's instruments
# and builders, the module's exported headers and GoogleTest. Every test program finds the module
# at run time through VYR_MODULE_PATH and loads it with the platform's loader (which reads the
# descriptor beside it); LINKS_MODULE links it as well, for programs that call the module's
# exported classes. Its tests carry the label <name>.
function(vyr_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "LINKS_MODULE" "DIRECTORY" "")
  if(NOT ARG_DIRECTORY)
    set(ARG_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIRECTORY}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "test program ${name}: no .cpp file in ${ARG_DIRECTORY}")
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE VYRTestSupport)
  if(ARG_LINKS_MODULE)
    target_link_libraries(test_${name} PRIVATE VYREnsSharedModeler)
  endif()
  add_dependencies(test_${name} VYREnsSharedModeler)
  # Tests assign objects to themselves on purpose, and tables of cases give every lambda the same
  # captures whether it uses them or not; clang warns of both.
  set_property(TARGET test_${name} PROPERTY VYR_WARNING_EXCEPTIONS
    $<$<CXX_COMPILER_ID:Clang>:-Wno-self-assign-overloaded -Wno-unused-lambda-capture>)
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS ${name})
  set_property(GLOBAL APPEND PROPERTY VYR_TEST_FOLDERS ${ARG_DIRECTORY})
endfunction()

# vyr_check_test_folders(<folder> [EXCEPT <name>...])
# Fails the configuration when a folder of tests holds .cpp files but builds no test program (and
# has no CMakeLists.txt of its own, nor is named after EXCEPT), so that a new folder is never left
# out of the suite unnoticed.
function(vyr_check_test_folders root)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "EXCEPT")
  get_property(built GLOBAL PROPERTY VYR_TEST_FOLDERS)
  file(GLOB folders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${root}/*)
  foreach(folder IN LISTS folders)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    get_filename_component(name ${folder} NAME)
    if(NOT IS_DIRECTORY ${folder} OR NOT sources OR EXISTS ${folder}/CMakeLists.txt OR name IN_LIST ARG_EXCEPT)
      continue()
    endif()
    if(NOT folder IN_LIST built)
      message(FATAL_ERROR "${folder} holds tests but no test program: add vyr_add_test() for it in tests/CMakeLists.txt")
    endif()
  endforeach()
endfunction()
