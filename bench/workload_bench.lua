-- The workloads of workload_bench.cpp in plain Lua 5.4, written as a Lua
-- programmer would write them: the same work on the same values, with the
-- same per-cycle hash. The argument names the workload: intdiv, intneg,
-- reals, realswhile, consts, stepscan or procvars (the last two are the
-- scan body, which is what a step's actions are in plain code). Prints the
-- CPU time per cycle and the hash.

local M = 1000000007
local which = arg[1] or "intdiv"

local function intdiv()
  local CYCLES = 20000
  local k, q, r = 0, 0, 0
  local h = 0
  local start = os.clock()
  for c = 1, CYCLES do
    k = c % 1000
    for i = 1, 100 do
      k = (k * 7 + i) % 10007
      q = q + k // 13
      if q > 100000 then q = q - 100000 end
      r = (q + k) % 97 + r // 3
    end
    h = ((h * 31 + k + q * 3 + r) % M + M) % M
  end
  return CYCLES, os.clock() - start, h
end

-- mod_ and div_ truncate: the floored remainder (Lua's %) moved to the
-- dividend's sign, the quotient exact after it; a zero divisor leaves the
-- left operand.
local function intneg()
  local CYCLES = 20000
  local k, q, r = 0, 0, 0
  local h = 0
  local start = os.clock()
  for c = 1, CYCLES do
    k = c % 2000 - 1000
    for i = 1, 100 do
      local d = i % 17 - 8
      local x = k * 3 - i
      local t = x % -9973
      if t ~= 0 and (t < 0) ~= (x < 0) then t = t + 9973 end
      k = t
      local m = k
      if d ~= 0 then
        m = k % d
        if m ~= 0 and (m < 0) ~= (k < 0) then m = m - d end
        q = q + (k - m) // d
      else
        q = q + k
      end
      if q > 100000 then q = q - 200000 end
      if q < -100000 then q = q + 200000 end
      local u = r % -2
      if u ~= 0 and (u < 0) ~= (r < 0) then u = u + 2 end
      r = m + (r - u) // -2
    end
    h = ((h * 31 + k + q * 3 + r) % M + M) % M
  end
  return CYCLES, os.clock() - start, h
end

local function reals()
  local CYCLES = 20000
  local s, u = 0, 0
  local h = 0
  local floor = math.floor
  local start = os.clock()
  for c = 1, CYCLES do
    s = (c % 30000 % 1000) * 0.37
    for i = 1, 100 do
      s = s * 0.93 + i * 0.37
      u = s / 3.1 - i * 0.7
    end
    h = ((h * 31 + floor(s * 16) + floor(u * 16)) % M + M) % M
  end
  return CYCLES, os.clock() - start, h
end

local function realswhile()
  local CYCLES = 20000
  local s, u = 0, 0
  local h = 0
  local floor = math.floor
  local start = os.clock()
  for c = 1, CYCLES do
    s = (c % 30000 % 1000) * 0.37
    local i = 1
    while i <= 100 do
      s = s * 0.93 + i * 0.37
      u = s / 3.1 - i * 0.7
      i = i + 1
    end
    h = ((h * 31 + floor(s * 16) + floor(u * 16)) % M + M) % M
  end
  return CYCLES, os.clock() - start, h
end

local function consts()
  local CYCLES = 200000
  local y1, y2, y3, y4, y5, y6, y7, y8, y9, y10
  local y11, y12, y13, y14, y15, y16, y17, y18, y19, y20
  local h = 0
  local start = os.clock()
  for c = 1, CYCLES do
    y1 = ((c % 1000) * 3 + 101) % 1001
    y2 = (y1 * 4 + 102) % 1002
    y3 = (y2 * 5 + 103) % 1003
    y4 = (y3 * 6 + 104) % 1004
    y5 = (y4 * 7 + 105) % 1005
    y6 = (y5 * 8 + 106) % 1006
    y7 = (y6 * 9 + 107) % 1007
    y8 = (y7 * 10 + 108) % 1008
    y9 = (y8 * 11 + 109) % 1009
    y10 = (y9 * 12 + 110) % 1010
    y11 = (y10 * 13 + 111) % 1011
    y12 = (y11 * 14 + 112) % 1012
    y13 = (y12 * 15 + 113) % 1013
    y14 = (y13 * 16 + 114) % 1014
    y15 = (y14 * 17 + 115) % 1015
    y16 = (y15 * 18 + 116) % 1016
    y17 = (y16 * 19 + 117) % 1017
    y18 = (y17 * 20 + 118) % 1018
    y19 = (y18 * 21 + 119) % 1019
    y20 = (y19 * 22 + 120) % 1020
    h = ((h * 31 + y10 + y20) % M + M) % M
  end
  return CYCLES, os.clock() - start, h
end

local function scan()
  local CYCLES = 200000
  local x1, x2, x3, x4, x5, x6, x7, x8 = 0, 0, 0, 0, 0, 0, 0, 0
  local x9, x10, x11, x12, x13, x14, x15, x16 = 0, 0, 0, 0, 0, 0, 0, 0
  local h = 0
  local start = os.clock()
  for c = 1, CYCLES do
    local input = c % 30000
    x1 = input % 1000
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

local workloads = { intdiv = intdiv, intneg = intneg, reals = reals, realswhile = realswhile, consts = consts, stepscan = scan, procvars = scan }
local cycles, seconds, h = workloads[which]()
print(string.format("%s_lua ns_per_cycle=%.1f hash=%d", which, seconds * 1e9 / cycles,
                    math.tointeger(h) or math.floor(h)))
