# Fails when the program itself names among the libraries it needs one that belongs in one of
# its modules: the web engine, Qt Multimedia or libcurl. The program loads those modules when it
# needs them; linking their libraries again would make every start wait for them before main().
#   cmake -DPROGRAM=<path> -P NoModuleLibraryLinked.cmake
execute_process(COMMAND readelf -d "${PROGRAM}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
list(LENGTH needed count)
if(count EQUAL 0)
  message(FATAL_ERROR "no needed libraries found in ${PROGRAM}: not a dynamic program?")
endif()
foreach(library IN LISTS needed)
  if(library MATCHES "WebEngine|Qt6Quick|Qt6Qml|Qt6Multimedia|libcurl")
    message(FATAL_ERROR "${PROGRAM} links a module's library: ${library}")
  endif()
endforeach()
