#include "files/ReportWriters.h"
