-- check-in-ardour.lua FORMAT SESSION_FOLDER, run by Ardour's Lua interpreter (see check-in-ardour).
-- A track plays a take of sweep bursts through the suite, inserted in FORMAT ("VST3" or "VST2"). The modules are
-- switched through Ardour's own parameter interface, and after each change the range is bounced. A bounce asks the
-- plug-in its latency afresh and is compensated by it, so a burst that comes out L samples off means the suite
-- delays by that latency plus L: the delay measured. Each step checks that every burst sits where it was, within a
-- sample, and that the latency Ardour held before the bounce, the one it plays the track with, is that delay: the
-- bounce alone would hide a latency the host was never told. The session is then saved, reopened and checked
-- again, and last every module is switched off.
io.stdout:setvbuf ("no")
local format, folder = arg[1], arg[2]
local rate = 48000
local sessionName = "take"
local failures = 0

local function fail (text)
	print ("FAIL: " .. text)
	failures = failures + 1
end

-- The take: a 10.7 ms Hann-windowed sweep from 300 Hz to 3 kHz every quarter second. Its correlation has one sharp
-- peak, and it is neither a click nor a crackle to the declicker and decrackler, nor noise to the denoiser, which
-- keep enough of it to find it again. The first burst comes after the chain has settled.
local burstLength, spacing = 512, rate // 4
local maxLag = 2048 -- larger than every delay the suite has at this rate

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

local function theTrack (session)
	return session:route_by_name ("Take"):to_track ()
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

-- Records two seconds on a new stereo track, then writes the bursts into the take's files.
local function recordTake ()
	local session = assert (create_session (folder, sessionName, rate), "no session")
	local track = session:new_audio_track (2, 2, nil, 1, "Take", -1, ARDOUR.TrackMode.Normal, true):front ()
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
	session:save_state ("", false, false, false, false, false)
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

-- Ardour's index of each of the plug-in's parameters, by name.
local function parameterIndices (processor)
	local plugin = processor:to_insert ():plugin (0)
	local indices = {}
	for i = 0, plugin:parameter_count () - 1 do
		local port = plugin:nth_parameter (i, true)
		local _, descriptor = plugin:get_parameter_descriptor (port, ARDOUR.ParameterDescriptor ())
		indices[descriptor[2].label] = i
	end
	return indices
end

-- How long a change is given before Ardour is asked: ten times the 50 ms that the suite has to tell a new latency.
local settle = 500000 -- microseconds

-- Sets switches through Ardour's parameter interface, as its generic controls and automation do.
local function switch (processor, settings)
	local indices = parameterIndices (processor)
	for _, setting in ipairs (settings) do
		local name, on = setting[1], setting[2]
		local index = assert (indices[name], "no parameter " .. name)
		assert (ARDOUR.LuaAPI.set_processor_param (processor, index, on and 1.0 or 0.0), "cannot set " .. name)
	end
	ARDOUR.LuaAPI.usleep (settle)
end

-- The lag, in samples, at which one channel of the bounce matches the burst at p best, and how well, as a
-- normalised correlation.
local function bestLag (input, output, p)
	local best, bestSum = 0, -math.huge
	for lag = -maxLag, maxLag do
		local sum = 0.0
		for j = p + 1, p + burstLength do
			sum = sum + input[j] * (output[j + lag] or 0.0)
		end
		if sum > bestSum then
			best, bestSum = lag, sum
		end
	end
	local inEnergy, outEnergy = 0.0, 0.0
	for j = p + 1, p + burstLength do
		inEnergy = inEnergy + input[j] ^ 2
		outEnergy = outEnergy + (output[j + best] or 0.0) ^ 2
	end
	return best, bestSum / math.sqrt (inEnergy * outEnergy + 1e-30)
end

-- One step: the latency Ardour holds, then the bounce, every burst of both channels found in it. With delays, a
-- module that delays is on; without, the suite is told 0 and delays by 0.
local function check (step, track, processor, delays)
	local held = processor:signal_latency ()
	local take = theTake (track)
	local first, length = take:position ():samples (), take:length ():samples ()
	local bounce = track:bounce_range (first, first + length, ARDOUR.InterThreadInfo (), track:main_outs (), false,
		(step:gsub ("%W", "-")))
	assert (not bounce:isnil (), step .. ": nothing bounced")
	local compensated = processor:signal_latency ()
	local lags, worst, weakest = {}, 0, 1.0
	for c = 0, 1 do
		local input = readSamples (take:source (c):to_filesource ():path ())
		local output = readSamples (bounce:source (c):to_filesource ():path ())
		for _, p in ipairs (burstStarts (#input)) do
			local lag, match = bestLag (input, output, p)
			lags[#lags + 1] = lag
			if math.abs (lag) > math.abs (worst) then
				worst = lag
			end
			weakest = math.min (weakest, match)
		end
	end
	local delay = compensated + worst
	print (string.format ("%s %s: latency held %d, delay measured %d (bounced with %d; burst lags %s; match %.2f)",
		format, step, held, delay, compensated, table.concat (lags, " "), weakest))
	if weakest < 0.4 then
		fail (string.format ("%s: a burst is not found in the bounce (match %.2f)", step, weakest))
	end
	for _, lag in ipairs (lags) do
		if math.abs (lag) > 1 then
			fail (string.format ("%s: a burst is %d samples out of place", step, lag))
			break
		end
	end
	if held ~= delay then
		fail (string.format ("%s: Ardour held a latency of %d samples; the suite delays by %d", step, held, delay))
	end
	if not delays and held ~= 0 then
		fail (string.format ("%s: no module delays, yet Ardour was told %d samples", step, held))
	elseif delays and delay <= 0 then
		fail (step .. ": the modules that delay are on, yet the suite does not delay")
	end
end

local function suiteOf (track)
	local processor = track:nth_plugin (0)
	assert (not processor:isnil () and processor:display_name () == "Purlane 6", "the reopened track has no suite")
	return processor
end

local everyModuleOff = {
	{ "PLHum Enable", false }, { "PLClick Enable", false }, { "PLNoise enable", false }, { "PLGate enable", false },
}

recordTake ()
local session = open ()
assert (session:nominal_sample_rate () == rate, "the session runs at " .. session:nominal_sample_rate ())
local track = theTrack (session)
local suite = insertSuite (session, track)

switch (suite, everyModuleOff)
check ("no module on", track, suite, false)
switch (suite, { { "PLClick Enable", true }, { "Click enable", true }, { "PLNoise enable", true },
	{ "PLGate enable", true } })
check ("declick, denoise and gate on", track, suite, true)
switch (suite, { { "Crack enable", true } })
check ("decrackle on too", track, suite, true)

session:save_state ("", false, false, false, false, false)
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

if failures > 0 then
	print (string.format ("%s: %d checks failed", format, failures))
	os.exit (1)
end
print (format .. ": the track stayed in time")
