#include "files/TextReportReader.h"
