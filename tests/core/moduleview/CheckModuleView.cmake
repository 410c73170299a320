# Compiles VYRModuleView.cpp as module code is compiled (the platform's declarations alone): as it
# stands it must build, and with each convenience of the stand-in it must not.
# Arguments: CXX (the compiler), PLATFORM_INCLUDE, SOURCE.
set(command ${CXX} -std=c++20 -fsyntax-only -I${PLATFORM_INCLUDE} ${SOURCE})
execute_process(COMMAND ${command} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the module's view of the platform does not compile on its own:\n${errors}")
endif()
foreach(convenience 1 2 3 4 5)
  execute_process(COMMAND ${command} -DVYR_USE_CONVENIENCE=${convenience} RESULT_VARIABLE result
                  OUTPUT_QUIET ERROR_QUIET)
  if(result EQUAL 0)
    message(FATAL_ERROR "module code compiled with the stand-in's convenience ${convenience}")
  endif()
endforeach()
