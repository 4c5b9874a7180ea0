#include "client/shell/services.h"

#include "client/shell/app.h"

void Services::end_program(int status) { exit_program(status); }
