#pragma once

// A size this process's status in /proc gives, such as "VmHWM:" (the peak resident memory) or
// "VmRSS:", in MiB; -1 when unknown.
double ProcessStatusMiB(const char *field);
