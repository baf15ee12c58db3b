# Fails when the program itself names a Qt WebEngine library among the libraries it needs: the
# engine is a module the program loads after its window shows, and linking it again would make
# every start wait for it before main() runs.
#   cmake -DPROGRAM=<path> -P NoWebEngineLinked.cmake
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
  if(library MATCHES "WebEngine|Qt6Quick|Qt6Qml")
    message(FATAL_ERROR "${PROGRAM} links the web engine: ${library}")
  endif()
endforeach()
