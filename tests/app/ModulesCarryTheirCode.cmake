# Fails when one of the program's modules leaves a function of ours for the program to provide.
# The program does not export its own code, so such a module loads and then fails at the first
# call of that function ("symbol lookup error"): each module compiles in what it uses.
#   cmake "-DMODULES=<path>|<path>..." -P ModulesCarryTheirCode.cmake
string(REPLACE "|" ";" modules "${MODULES}")
foreach(module IN LISTS modules)
  execute_process(COMMAND nm -D --undefined-only -C "${module}"
                  OUTPUT_VARIABLE undefined RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm could not read ${module}")
  endif()
  string(REGEX MATCHALL "kestrova::[^\n]*" ours "${undefined}")
  if(ours)
    list(JOIN ours "\n  " listed)
    message(FATAL_ERROR "${module} leaves these to the program, which does not provide them:\n  ${listed}")
  endif()
endforeach()
