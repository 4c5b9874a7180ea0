/*
 * Supplies the Services default for ending the program: exit_program with its status.
 */
#include "client/shell/services.h"

#include "client/process/program.h"

void Services::end_program(int status) { exit_program(status); }
