/* What a resource script includes from the system: the project's own names for resource
   scripts (platform/winres.h, made from platform/winapi.h). */
#include <platform/winres.h>
