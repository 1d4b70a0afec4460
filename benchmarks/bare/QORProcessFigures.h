#pragma once

// What this process has taken so far, as the kernel counts it.
namespace QOR::Bench {
// CPU time of every thread, user and system.
double ProcessCpuSeconds();
// VmRSS.
double ResidentMegabytes();
}  // namespace QOR::Bench
