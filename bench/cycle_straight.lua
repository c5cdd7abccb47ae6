-- The logic of cycle_bench.cpp as a Lua programmer would write it: each
-- process's steps as one chain of ifs on its step number, its values in
-- locals while it runs, the same waits, comparisons, jumps and actions
-- (a wait before a step counts whole cycles and never runs in the cycle
-- of the step before; a false wait condition waits; a false jump condition
-- jumps without actions), for 100000 base cycles. Prints the CPU time per
-- base cycle and the checksum, as cycle_bench.lua does.

local PROZESSE, CYCLES, LIMIT = 15, 100000, 30

local step, A, B, dwell3, dwell10, wait3 = {}, {}, {}, {}, {}, {}
for p = 1, PROZESSE do
  step[p], A[p], B[p], dwell3[p], dwell10[p], wait3[p] = 1, 0, 0, 0, 0, 1 + p % 3
end

local function cycle(p, t)
  local s, n, a, b = step[p], 0, A[p], B[p]
  while true do
    n = n + 1
    if n > LIMIT + 1 then error("step limit in process " .. p) end
    if s == 3 then
      local d = dwell3[p]
      if d < wait3[p] or n > 1 then dwell3[p] = d + 1; break end
      dwell3[p] = 0
    elseif s == 5 then
      if a <= 500 then s = 7; goto continue end
    elseif s == 7 then
      if (t + a) % 4 ~= 0 then break end
    elseif s == 9 then
      if b % 5 == 0 then s = 2; goto continue end
    elseif s == 10 then
      local d = dwell10[p]
      if d < 1 or n > 1 then dwell10[p] = d + 1; break end
      dwell10[p] = 0
      s = 1  -- its condition never holds: a jump, no actions
      goto continue
    end
    a = (a + p + 3) % 1000
    b = (b + 1) % 10000
    s = s + 1
    ::continue::
  end
  step[p], A[p], B[p] = s, a, b
end

local start = os.clock()
for c = 1, CYCLES do
  local t = c % 4
  for p = 1, PROZESSE do cycle(p, t) end
end
local ns = (os.clock() - start) * 1e9 / CYCLES

local sum = 0
for p = 1, PROZESSE do sum = sum + A[p] + B[p] + step[p] end
print(string.format("cycle_straight_lua ns_per_base_cycle=%.1f checksum=%d", ns, sum))
