-- The statement texts of statement_bench.cpp in plain Lua 5.4, the same
-- work on the same values, with the same per-cycle hash. The argument names
-- the workload: scan (a scan body of 20 statements over 16 variables) or
-- loop (a tight loop of integer and real arithmetic). Prints the CPU time
-- per cycle and the hash.

local M = 1000000007
local which = arg[1] or "scan"

local function scan()
  local CYCLES = 200000
  local x1, x2, x3, x4, x5, x6, x7, x8 = 0, 0, 0, 0, 0, 0, 0, 0
  local x9, x10, x11, x12, x13, x14, x15, x16 = 0, 0, 0, 0, 0, 0, 0, 0
  local h = 0
  local start = os.clock()
  for c = 1, CYCLES do
    x1 = c % 1000
    x2 = x2 + x1 * 0.5
    if x2 > 1000 then x2 = x2 - 1000 end
    x3 = (x1 * 7 + 3) % 256
    if x3 > 128 then x4 = 1 else x4 = 0 end
    x5 = (x5 + x4) % 1000
    if x4 == 1 and x1 < 500 then x6 = x6 + 0.25 else x6 = x6 - 0.25 end
    x7 = x5 % 100
    x8 = x7 * x7 - x3
    if x8 < 0 then x8 = -x8 end
    x9 = (x8 + x1) % 997
    x10 = x9 * 0.125 + x6
    if x10 >= 100 then x11 = 1 else x11 = 0 end
    x12 = x12 + x11 + x11 - 1
    if x12 > 1000 then x12 = 0 end
    if x12 < -1000 then x12 = 0 end
    x13 = (x13 + x9) % 1000
    x14 = x13 + x13 + x7 - x3
    x15 = math.abs(x14) % 256
    x16 = x15 + x11 + x4 * 10
    h = ((h * 31 + x16 + math.floor(x10 * 8)) % M + M) % M
  end
  return CYCLES, os.clock() - start, h
end

local function loop()
  local CYCLES = 5000
  local k, s, n = 0, 0, 0
  local h = 0
  local start = os.clock()
  for c = 1, CYCLES do
    for i = 1, 200 do
      k = (k * 3 + i) % 10007
      s = s + i * 0.5 - k * 0.25
      if s > 100000 then s = s - 100000 end
      if s < -100000 then s = s + 100000 end
      n = n + 1
    end
    h = ((h * 31 + k + math.floor(s * 4) + n) % M + M) % M
  end
  return CYCLES, os.clock() - start, h
end

local cycles, seconds, h
if which == "loop" then cycles, seconds, h = loop() else cycles, seconds, h = scan() end
print(string.format("%s_lua ns_per_cycle=%.1f hash=%d", which, seconds * 1e9 / cycles,
                    math.tointeger(h) or math.floor(h)))
