-- check-in-ardour.lua FORMAT SESSION_FOLDER STEP RATE RUNS [RUN], run by Ardour's Lua interpreter (see
-- check-in-ardour).
-- A track plays a take of sweep bursts through the suite, inserted in FORMAT ("VST3" or "VST2"), in a session at
-- RATE. The modules are switched through Ardour's own parameter interface, and the range is bounced. A bounce is
-- compensated by the latency that Ardour asks for as it starts, so a burst that comes out L samples off means the
-- suite delays by that latency plus L: the delay measured. Each check asserts that every burst sits where it was,
-- within a sample, and that the latency Ardour holds, the one it plays the track with, is that delay: the bounce
-- alone would hide a latency the host was never told. Ardour, headless, hands a VST3 plug-in a change of its
-- parameters only inside its next block, on its audio thread, where the plug-in must not call it back, and offers
-- it no run loop: there the plug-in tells Ardour of the new delay at Ardour's next call on its own thread, which
-- the bounce makes, and the latency it holds is read after the bounce. So it is for a VST3 state, preset or
-- reopened session, which Ardour hands over under a lock of its own that a call back would wait for. Any change
-- to a VST2 plug-in is told at once: the latency held before the bounce must be the delay. The steps:
--   switches    modules switched, each change given time before the bounce; the session saved and reopened; last
--               every module switched off.
--   preset      Ardour's own preset of the suite with the modules on, saved, then loaded RUNS times over every
--               module switched off, each load bounced at once.
--   at-once     RUNS times: decrackle switched on, the gate's look-ahead moved to 5 ms, denoise switched off, each
--               bounced at once after the change, with the transport stopped. VST2 only: Ardour hands a VST3
--               plug-in the change inside the bounce's own first block, after it has taken the latency to
--               compensate by, so no plug-in can be in time there.
--   two-suites  a session of its own with the suite on each of two tracks, saved and closed.
--   close       run RUN of the two-suites session: both suites reopened with denoise as run RUN - 1 left it, then
--               turned over; one suite bypassed and switched back in; the session saved, decrackle switched, and
--               the session closed.
io.stdout:setvbuf ("no")
local format, folder, step = arg[1], arg[2], arg[3]
local rate, runs, run = tonumber (arg[4]), tonumber (arg[5]), tonumber (arg[6])
local sessionName = "take"
local failures = 0

local function fail (text)
	print (string.format ("FAIL: %s %d Hz %s", format, rate, text))
	failures = failures + 1
end

-- The take: a 10.7 ms Hann-windowed sweep from 300 Hz to 3 kHz every quarter second. Its correlation has one sharp
-- peak, and it is neither a click nor a crackle to the declicker and decrackler, nor noise to the denoiser, which
-- keep enough of it to find it again. The first burst comes after the chain has settled.
local burstLength, spacing = 512 * rate // 48000, rate // 4
local maxLag = 2048 * rate // 48000 -- larger than every delay the suite has at this rate
-- Every coarse-th sample still samples the sweep above twice its top frequency.
local coarse = rate // 12000

local function burstAt (j)
	local t = j / rate
	local sweepRate = (3000 - 300) / (burstLength / rate)
	return 0.5 * (0.5 - 0.5 * math.cos (2 * math.pi * j / burstLength))
		* math.sin (2 * math.pi * (300 * t + 0.5 * sweepRate * t * t))
end

local function burstStarts (length)
	local starts = {}
	for p = spacing, length - burstLength - maxLag - 1, spacing do
		starts[#starts + 1] = p
	end
	return starts
end

-- WAV files as the session writes them: mono, 32-bit float.
local function dataChunk (bytes)
	local pos, format, channels, bits = 13
	while pos < #bytes do
		local id, size = string.unpack ("<c4I4", bytes, pos)
		if id == "fmt " then
			format, channels = string.unpack ("<I2I2", bytes, pos + 8)
			bits = string.unpack ("<I2", bytes, pos + 22)
		elseif id == "data" then
			assert (format == 3 and channels == 1 and bits == 32, "not a mono 32-bit float WAV file")
			return pos + 8, size // 4
		end
		pos = pos + 8 + size + size % 2
	end
	error ("a WAV file without data")
end

local function readSamples (path)
	local file = assert (io.open (path, "rb"))
	local bytes = file:read ("a")
	file:close ()
	local first, count = dataChunk (bytes)
	local samples = {}
	for i = 1, count do
		samples[i] = string.unpack ("<f", bytes, first + 4 * (i - 1))
	end
	return samples
end

-- Writes the bursts over a recorded file's samples, keeping its header and its length.
local function writeBursts (path)
	local file = assert (io.open (path, "r+b"))
	local first, count = dataChunk (file:read ("a"))
	local samples = {}
	for i = 1, count do
		samples[i] = 0.0
	end
	for _, p in ipairs (burstStarts (count)) do
		for j = 0, burstLength - 1 do
			samples[p + j + 1] = burstAt (j)
		end
	end
	local packed = {}
	for i = 1, count do
		packed[i] = string.pack ("<f", samples[i])
	end
	file:seek ("set", first - 1)
	file:write (table.concat (packed))
	file:close ()
end

local function theTrack (session, name)
	return session:route_by_name (name or "Take"):to_track ()
end

local function theTake (track)
	for region in track:playlist ():region_list ():iter () do
		return region
	end
end

-- Lua holds Ardour's objects alive: the script lets go of them, and they are collected before their session
-- closes, or they outlive it and crash the host.
local function closeSession ()
	collectgarbage ()
	collectgarbage ()
	close_session ()
end

local function saveSession (session)
	session:save_state ("", false, false, false, false, false)
end

-- Waits until ready () holds, for at most ten seconds of the host's own asynchronous work.
local function await (ready, what)
	for _ = 1, 1000 do
		if ready () then
			return
		end
		ARDOUR.LuaAPI.usleep (10000)
	end
	error ("timed out waiting until " .. what)
end

local function newSession ()
	local session = assert (create_session (folder, sessionName, rate), "no session")
	assert (session:nominal_sample_rate () == rate, "the session runs at " .. session:nominal_sample_rate ())
	return session
end

local function newTrack (session, name)
	return session:new_audio_track (2, 2, nil, 1, name, -1, ARDOUR.TrackMode.Normal, true):front ()
end

-- Records two seconds on a new stereo track, then writes the bursts into the take's files.
local function recordTake ()
	local session = newSession ()
	local track = newTrack (session, "Take")
	track:rec_enable_control ():set_value (1, PBD.GroupControlDisposition.NoGroup)
	await (function () return track:rec_enable_control ():get_value () == 1 end, "the track is armed")
	session:maybe_enable_record (false)
	session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
	await (function () return session:actively_recording () end, "the take is recorded")
	local start = session:transport_sample ()
	await (function () return session:transport_sample () > start + 2 * rate end, "two seconds are recorded")
	session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
	await (function () return not session:transport_rolling () and theTake (track) ~= nil end, "the take is kept")
	track:rec_enable_control ():set_value (0, PBD.GroupControlDisposition.NoGroup)
	local take = theTake (track)
	local paths = {}
	for c = 0, take:to_audioregion ():n_channels () - 1 do
		paths[#paths + 1] = take:source (c):to_filesource ():path ()
	end
	assert (#paths == 2, "the take has " .. #paths .. " channels")
	saveSession (session)
	session, track, take = nil, nil, nil
	closeSession ()
	for _, path in ipairs (paths) do
		writeBursts (path)
	end
end

local function open ()
	return assert (load_session (folder, sessionName), "the session does not open")
end

local function pluginType ()
	return format == "VST3" and ARDOUR.PluginType.VST3 or ARDOUR.PluginType.LXVST
end

local function insertSuite (session, track)
	local found, listed = nil, {}
	for info in ARDOUR.LuaAPI.list_plugins ():iter () do
		if info.name == "Purlane 6" and info.type == pluginType () then
			found = info.unique_id
		end
		listed[#listed + 1] = info.name
	end
	assert (found, "Ardour does not list the suite as " .. format .. "; it lists " .. table.concat (listed, ", "))
	local processor = ARDOUR.LuaAPI.new_plugin (session, found, pluginType (), "")
	assert (not processor:isnil (), "the suite does not load")
	assert (track:add_processor_by_index (processor, 0, nil, true) == 0, "the suite cannot be inserted")
	return processor
end

-- A new session with the take, reopened, and the suite inserted on the take's track.
local function sessionWithSuite ()
	recordTake ()
	local session = open ()
	local track = theTrack (session)
	return session, track, insertSuite (session, track)
end

local function suiteOf (track)
	local processor = track:nth_plugin (0)
	assert (not processor:isnil () and processor:display_name () == "Purlane 6", "the reopened track has no suite")
	return processor
end

-- Ardour's index and range of each of the suite's parameters, by name; the same in every instance.
local parameters
local function parameter (processor, name)
	if not parameters then
		parameters = {}
		local plugin = processor:to_insert ():plugin (0)
		for i = 0, plugin:parameter_count () - 1 do
			local port = plugin:nth_parameter (i, true)
			local _, descriptor = plugin:get_parameter_descriptor (port, ARDOUR.ParameterDescriptor ())
			local d = descriptor[2]
			parameters[d.label] = { index = i, lower = d.lower, upper = d.upper }
		end
	end
	return assert (parameters[name], "no parameter " .. name)
end

-- Sets parameters through Ardour's parameter interface, as its generic controls and automation do, and returns at
-- once. A setting is a switch's state or a fraction of the parameter's range: the gate's look-ahead of 5 ms is 1.
local function set (processor, settings)
	for _, setting in ipairs (settings) do
		local name, value = setting[1], setting[2]
		local p = parameter (processor, name)
		local fraction = value == true and 1.0 or value == false and 0.0 or value
		assert (ARDOUR.LuaAPI.set_processor_param (processor, p.index, p.lower + fraction * (p.upper - p.lower)),
			"cannot set " .. name)
	end
end

-- get_processor_param returns the value, then a table of its by-reference arguments.
local function isOn (processor, name)
	return ARDOUR.LuaAPI.get_processor_param (processor, parameter (processor, name).index, true) > 0.5
end

-- How long a change is given before Ardour is asked: ten times the 50 ms that the suite has to tell a new latency.
local settle = 500000 -- microseconds

local function switch (processor, settings)
	set (processor, settings)
	ARDOUR.LuaAPI.usleep (settle)
end

local function correlation (input, output, p, lag, stride)
	local sum = 0.0
	for j = p + 1, p + burstLength, stride do
		sum = sum + input[j] * (output[j + lag] or 0.0)
	end
	return sum
end

local function bestLagAmong (input, output, p, from, to, stride)
	local best, bestSum = from, -math.huge
	for lag = from, to, stride do
		local sum = correlation (input, output, p, lag, stride)
		if sum > bestSum then
			best, bestSum = lag, sum
		end
	end
	return best, bestSum
end

-- The lag, in samples, at which one channel of the bounce matches the burst at p best, and how well, as a
-- normalised correlation: sought first on every coarse-th sample, then to the sample around that.
local function bestLag (input, output, p)
	local near = bestLagAmong (input, output, p, -maxLag, maxLag, coarse)
	local best, bestSum = bestLagAmong (input, output, p, near - 2 * coarse, near + 2 * coarse, 1)
	local inEnergy, outEnergy = 0.0, 0.0
	for j = p + 1, p + burstLength do
		inEnergy = inEnergy + input[j] ^ 2
		outEnergy = outEnergy + (output[j + best] or 0.0) ^ 2
	end
	return best, bestSum / math.sqrt (inEnergy * outEnergy + 1e-30)
end

local takeSamples = {}
local function takeChannel (take, c)
	local path = take:source (c):to_filesource ():path ()
	takeSamples[path] = takeSamples[path] or readSamples (path)
	return takeSamples[path]
end

-- One bounce of the take, every burst of both channels found in it: the latencies Ardour held before and after it,
-- each burst's lag and the weakest match. The bounce's files go once read.
local function bounce (name, track, processor)
	local result = { before = processor:signal_latency (), lags = {}, worst = 0, weakest = 1.0 }
	local take = theTake (track)
	local first, length = take:position ():samples (), take:length ():samples ()
	local region = track:bounce_range (first, first + length, ARDOUR.InterThreadInfo (), track:main_outs (), false,
		(name:gsub ("%W", "-")))
	assert (not region:isnil (), name .. ": nothing bounced")
	result.after = processor:signal_latency ()
	for c = 0, 1 do
		local input = takeChannel (take, c)
		local path = region:source (c):to_filesource ():path ()
		local output = readSamples (path)
		os.remove (path)
		for _, p in ipairs (burstStarts (#input)) do
			local lag, match = bestLag (input, output, p)
			result.lags[#result.lags + 1] = lag
			if math.abs (lag) > math.abs (result.worst) then
				result.worst = lag
			end
			result.weakest = math.min (result.weakest, match)
		end
	end
	return result
end

-- One check: the latency Ardour holds, then the bounce. With delays, a module that delays is on; without, the suite
-- is told 0 and delays by 0. A bounce is compensated by the latency Ardour asks for as it starts; where Ardour holds
-- another one after it than before, which of the two it was is not known, and a second bounce, once the latency
-- has been given time to settle, measures the delay.
local function check (name, track, processor, delays)
	local first = bounce (name, track, processor)
	local held, settled = format == "VST3" and first.after or first.before, first
	if first.after ~= first.before then
		ARDOUR.LuaAPI.usleep (settle)
		settled = bounce (name .. ", settled", track, processor)
		if settled.after ~= settled.before then
			fail (string.format ("%s: Ardour's latency moved from %d to %d in a bounce after it had settled", name,
				settled.before, settled.after))
		end
	end
	local delay = settled.after + settled.worst
	print (string.format (
		"%s %d Hz %s: latency held %d, delay measured %d (compensated by %d; burst lags %s; match %.2f)", format, rate,
		name, held, delay, delay - first.worst, table.concat (first.lags, " "), first.weakest))
	if first.weakest < 0.4 then
		fail (string.format ("%s: a burst is not found in the bounce (match %.2f)", name, first.weakest))
	end
	for _, lag in ipairs (first.lags) do
		if math.abs (lag) > 1 then
			fail (string.format ("%s: a burst is %d samples out of place", name, lag))
			break
		end
	end
	if held ~= delay then
		fail (string.format ("%s: Ardour held a latency of %d samples; the suite delays by %d", name, held, delay))
	end
	if not delays and held ~= 0 then
		fail (string.format ("%s: no module delays, yet Ardour was told %d samples", name, held))
	elseif delays and delay <= 0 then
		fail (name .. ": the modules that delay are on, yet the suite does not delay")
	end
end

local everyModuleOff = {
	{ "PLHum Enable", false }, { "PLClick Enable", false }, { "PLNoise enable", false }, { "PLGate enable", false },
}
local declickDenoiseAndGate = {
	{ "PLClick Enable", true }, { "Click enable", true }, { "Crack enable", false }, { "PLNoise enable", true },
	{ "PLGate enable", true }, { "Gate look", 2 / 3 }, -- 2 ms
}

local function switches ()
	local session, track, suite = sessionWithSuite ()
	switch (suite, everyModuleOff)
	check ("no module on", track, suite, false)
	switch (suite, declickDenoiseAndGate)
	check ("declick, denoise and gate on", track, suite, true)
	switch (suite, { { "Crack enable", true } })
	check ("decrackle on too", track, suite, true)

	saveSession (session)
	session, track, suite = nil, nil, nil
	closeSession ()
	session = open ()
	track = theTrack (session)
	suite = suiteOf (track)
	ARDOUR.LuaAPI.usleep (settle)
	check ("reopened", track, suite, true)

	switch (suite, everyModuleOff)
	check ("every module off", track, suite, false)
	session, track, suite = nil, nil, nil
	closeSession ()
end

-- A restore on the host's own thread: Ardour's VST3 preset is the component's and the controller's state, its VST2
-- preset the plug-in's chunk.
local function preset ()
	local session, track, suite = sessionWithSuite ()
	set (suite, declickDenoiseAndGate)
	switch (suite, { { "Crack enable", true } })
	local plugin = suite:to_insert ():plugin (0)
	assert (plugin:save_preset ("allon").valid, "Ardour cannot save a preset of the suite")
	for i = 1, runs do
		switch (suite, everyModuleOff)
		-- Where this hangs, the interpreter's time limit says so.
		print (string.format ("%s %d Hz run %d: loading its own preset", format, rate, i))
		assert (plugin:load_preset (assert (plugin:preset_by_label ("allon"), "no preset allon")),
			"Ardour cannot load its preset")
		check (string.format ("run %d: its own preset loaded", i), track, suite, true)
		-- Ardour's own controls show what the preset holds, once it has been told (a VST3 plug-in tells it with the
		-- new delay).
		for _, name in ipairs ({ "PLClick Enable", "PLNoise enable", "Crack enable" }) do
			if not isOn (suite, name) then
				fail (string.format ("run %d: after its preset Ardour shows %s as off", i, name))
			end
		end
	end
	session, track, suite, plugin = nil, nil, nil, nil
	closeSession ()
end

local changes = {
	{ "decrackle switched on", { { "Crack enable", true } } },
	{ "gate look-ahead moved to 5 ms", { { "Gate look", 1.0 } } },
	{ "denoise switched off", { { "PLNoise enable", false } } },
}

-- A VST2 plug-in takes Ardour's set-value on the calling thread, and tells it the new delay before it returns.
local function atOnce ()
	assert (format == "VST2", "the bounce at once is a VST2 step")
	local session, track, suite = sessionWithSuite ()
	for i = 1, runs do
		switch (suite, declickDenoiseAndGate)
		for _, change in ipairs (changes) do
			set (suite, change[2])
			check (string.format ("run %d: bounced at once, %s", i, change[1]), track, suite, true)
		end
	end
	session, track, suite = nil, nil, nil
	closeSession ()
end

local suiteTracks = { "Take", "Second" }

local function twoSuites ()
	local session = newSession ()
	for _, name in ipairs (suiteTracks) do
		switch (insertSuite (session, newTrack (session, name)), declickDenoiseAndGate)
	end
	saveSession (session)
	session = nil
	closeSession ()
end

-- Each run turns the denoise switch over and saves that, then turns the decrackle switch over too, so that a new
-- latency is on its way to the host as the session closes: after none to 45 ms, a little more in each run, across
-- the suite's time to tell it.
local function close ()
	local session = open ()
	local suites = {}
	for _, name in ipairs (suiteTracks) do
		local suite = suiteOf (theTrack (session, name))
		local on = isOn (suite, "PLNoise enable")
		if on ~= (run % 2 == 1) then
			fail (string.format ("run %d: the %s track's suite reopened with denoise %s", run, name,
				on and "on" or "off"))
		end
		set (suite, { { "PLNoise enable", not on } })
		suites[#suites + 1] = suite
	end
	-- Ardour hands a VST3 plug-in a set-value with its next block and saves the component's state as it is.
	ARDOUR.LuaAPI.usleep (settle)
	suites[2]:deactivate ()
	suites[2]:activate ()
	saveSession (session)
	for _, suite in ipairs (suites) do
		set (suite, { { "Crack enable", not isOn (suite, "Crack enable") } })
	end
	ARDOUR.LuaAPI.usleep ((run - 1) % 10 * 5000)
	session, suites = nil, nil
	closeSession ()
end

local steps = { switches = switches, preset = preset, ["at-once"] = atOnce, ["two-suites"] = twoSuites, close = close }
assert (steps[step], "no step " .. tostring (step)) ()

if failures > 0 then
	print (string.format ("%s %s: %d checks failed", format, step, failures))
	os.exit (1)
end
print (string.format ("%s %d Hz %s%s: passed", format, rate, step, run and " run " .. run or ""))
