#pragma once

#include "platform/ModuleStamp.h"

// How the program knows one of its modules before it calls into it. Each module exports one
// symbol of ours: a constant table whose name carries its interface version
// ("kestrova_web_module_v1"), that starts with a ModuleStamp and then holds the module's make
// functions. The loader (LoadModule in ProgramModule.h) reads the stamp, which calls nothing in
// the module, and takes the module only when both its interface and its build are the
// program's own (ModuleRefusal).

// Opens the definition of a module's table, its only exported symbol: C linkage, so that its
// name is the one written, and constant-initialised, so that it is whole before anything of the
// module runs. Modules are built with hidden visibility, so nothing else of theirs is exported.
//   KESTROVA_MODULE_TABLE HttpModuleTable kestrova_http_module_v1{{...}, &Make};
#define KESTROVA_MODULE_TABLE extern "C" __attribute__((visibility("default"))) constinit const
