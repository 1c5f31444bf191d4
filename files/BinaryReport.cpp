#include "files/BinaryReport.h"
