-- The logic of cycle_bench.cpp in plain Lua 5.4: 15 processes of 10 steps
-- each, with the same waits, comparisons, jumps and actions, and the same
-- step rules (a wait before a step counts whole cycles and never runs in
-- the cycle of the step before; a false wait condition waits; a false jump
-- condition jumps without actions), run for 100000 base cycles.
-- Prints the CPU time per base cycle and the checksum.

local PROZESSE, STEPS, CYCLES, LIMIT = 15, 10, 100000, 30
local ALWAYS, WAIT, JUMP = 3, 1, 2

local t = 0
local a, b = {}, {}
local steps, runs = {}, {}

for p = 1, PROZESSE do
  a[p], b[p] = 0, 0
  local function x() a[p] = (a[p] + p + 3) % 1000 end
  local function y() b[p] = (b[p] + 1) % 10000 end
  local list = {}
  for s = 1, STEPS do list[s] = { kind = ALWAYS, actions = { x, y } } end
  list[3].wait = 1 + p % 3
  list[5].kind, list[5].cond, list[5].jump = JUMP, function() return a[p] > 500 end, 7
  list[7].kind, list[7].cond = WAIT, function() return (t + a[p]) % 4 == 0 end
  list[9].kind, list[9].cond, list[9].jump = JUMP, function() return b[p] % 5 ~= 0 end, 2
  list[10].kind, list[10].cond, list[10].jump, list[10].wait =
    JUMP, function() return false end, 1, 1
  steps[p] = list
  local dwell = {}
  for s = 1, STEPS do dwell[s] = 0 end
  runs[p] = { step = 1, dwell = dwell }
end

local function cycle(p)
  local run, list = runs[p], steps[p]
  local count = 0
  while true do
    local s = run.step
    local step = list[s]
    local waiting = false
    if step.wait then
      local d = run.dwell[s]
      if d < step.wait or count > 0 then
        waiting = true
        run.dwell[s] = d + 1
      else
        run.dwell[s] = 0
      end
    end
    if not waiting then
      local cond = true
      if step.kind ~= ALWAYS then cond = step.cond() end
      if step.kind == WAIT then
        if not cond then waiting = true end
        cond = true
      end
      if not waiting then
        if cond then
          for _, action in ipairs(step.actions) do action() end
          if s < STEPS then run.step = s + 1 else error("process ended") end
        else
          run.step = step.jump
        end
      end
    end
    count = count + 1
    if count > LIMIT then error("step limit in process " .. p) end
    if waiting then return end
  end
end

local start = os.clock()
for c = 1, CYCLES do
  t = c % 4
  for p = 1, PROZESSE do cycle(p) end
end
local ns = (os.clock() - start) * 1e9 / CYCLES

local sum = 0
for p = 1, PROZESSE do sum = sum + a[p] + b[p] + runs[p].step end
print(string.format("cycle_bench_lua ns_per_base_cycle=%.1f checksum=%d", ns, sum))
