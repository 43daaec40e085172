// VYL_API marks the public API: the classes and free functions of the Vyl_*.h
// headers. The library is compiled with hidden symbols, so a shared libvylchem
// exports what carries this mark and nothing else. Plain records, enumerations,
// templates and inline functions need no mark.
//
// No call declared here raises EInOutError.
#pragma once

#define VYL_API __attribute__((visibility("default")))
