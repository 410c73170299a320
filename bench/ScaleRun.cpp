#include "ScaleRun.h"

namespace bench {

int RunScale(int, char**) { return 2; }

}  // namespace bench
