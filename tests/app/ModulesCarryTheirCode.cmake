# Fails when one of the program's modules leaves a function of ours for the program to provide,
# or exports anything of ours but its one table (ui/modules/ModuleEntry.h).
# The program does not export its own code, so a module that leaves it a function loads and then
# fails at the first call of that function ("symbol lookup error"): each module carries what it
# uses. And the program reaches a module only through its table, read and checked before
# anything is called: any other symbol of ours exported would be a way in that is not checked.
#   cmake "-DMODULES=<path>|<path>..." -P ModulesCarryTheirCode.cmake
string(REPLACE "|" ";" modules "${MODULES}")
foreach(module IN LISTS modules)
  foreach(kind undefined defined)
    execute_process(COMMAND nm -D --${kind}-only -C "${module}"
                    OUTPUT_VARIABLE symbols_${kind} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "nm could not read ${module}")
    endif()
  endforeach()
  string(REGEX MATCHALL "[^\n]*kestrova[^\n]*" ours "${symbols_undefined}")
  if(ours)
    list(JOIN ours "\n  " listed)
    message(FATAL_ERROR "${module} leaves these to the program, which does not provide them:\n  ${listed}")
  endif()
  string(REGEX MATCHALL "[^\n]*kestrova[^\n]*" ours "${symbols_defined}")
  list(LENGTH ours count)
  list(JOIN ours "\n  " listed)
  if(NOT count EQUAL 1 OR NOT ours MATCHES " kestrova_[a-z]+_module_v[0-9]+$")
    message(FATAL_ERROR "${module} must export one symbol of ours, its table "
                        "(kestrova_<name>_module_v<interface>), and exports:\n  ${listed}")
  endif()
endforeach()
