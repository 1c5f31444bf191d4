#include "files/ReportFile.h"
