#!/usr/bin/python3
"""Draws the pictures of the factory skin.

    draw-skin.py SKIN.xml OUTPUT_FOLDER [--preview FILE.png]

Writes 24-bit BMP files into OUTPUT_FOLDER: each picture with straight (not premultiplied) colours, its alpha mask
"<name>_mask.bmp" in grey levels where it has transparent parts, and its mouse mask "<name>_mouse_mask.bmp" where
only part of it should answer the mouse. The geometry comes from the VARIABLE elements of the skin file, so that the
background lines up with the widgets that the skin places. --preview also writes a picture of the whole editor with a
few settings, drawn as the widgets would draw them, to look at the design without running the plug-in.
"""

import argparse
import math
import os
import re
import struct
import sys

import cairo

# The palette. Calm and dark: one cool accent for what the user set, one warm one for Bypass.
WINDOW_TOP = (0x1A, 0x1D, 0x22)
WINDOW_BOTTOM = (0x12, 0x14, 0x18)
HEADER = (0x1C, 0x1F, 0x25)
PANEL_TOP = (0x1F, 0x22, 0x28)
PANEL_BOTTOM = (0x1A, 0x1D, 0x22)
PANEL_BORDER = (0x2A, 0x2E, 0x35)
PANEL_LIGHT = (0x29, 0x2D, 0x34)
PLOT = (0x10, 0x12, 0x16)
LINE = (0x2C, 0x32, 0x3B)
LINE_FAINT = (0x1B, 0x1F, 0x25)
TEXT = (0xD5, 0xDA, 0xE1)
TEXT_DIM = (0x7C, 0x85, 0x91)
TEXT_FAINT = (0x59, 0x60, 0x6B)
ACCENT = (0x4C, 0xC2, 0xD0)
ACCENT_LIGHT = (0x6F, 0xD6, 0xE2)
WARM = (0xF0, 0xA0, 0x40)

FONT = "Liberation Sans"

BAND_HZ = [80, 160, 320, 640, 1500, 3000, 5000, 10000, 16000]
FADER_SIZE = (40, 151)
CAP_SIZE = (40, 21)
SWITCH_SIZE = (72, 26)
TOOL_BUTTONS = {"undo": 28, "redo": 28, "load": 52, "save": 52, "menu": 28}
STATES = ["", "_hover", "_focus", "_pushed", "_disabled"]
# The panels below the graph: the Gain column, the band faders and the switches.
PANEL_Y = (198, 410)
GAIN_PANEL_X = (12, 96)
BAND_PANEL_X = (104, 656)
SWITCH_PANEL_X = (664, 748)
GRAPH_PANEL = (12, 46, 748, 190)


def rgb(colour, alpha=1.0):
    return (colour[0] / 255, colour[1] / 255, colour[2] / 255, alpha)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def read_geometry(skin_path):
    """The numeric VARIABLE elements of the skin file."""
    with open(skin_path, encoding="utf-8") as skin:
        text = skin.read()
    geometry = {}
    for name, value in re.findall(r'<VARIABLE\s+id="(\w+)"\s+value="(-?\d+)"\s*/>', text):
        geometry[name] = int(value)
    return geometry


class Picture:
    """An ARGB surface with the drawing context set up for crisp, anti-aliased work."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
        self.context = cairo.Context(self.surface)
        options = cairo.FontOptions()
        options.set_antialias(cairo.ANTIALIAS_GRAY)
        options.set_hint_style(cairo.HINT_STYLE_SLIGHT)
        options.set_hint_metrics(cairo.HINT_METRICS_ON)
        self.context.set_font_options(options)

    def pixels(self):
        """Rows of (r, g, b, a) tuples with straight colours."""
        self.surface.flush()
        data = self.surface.get_data()
        stride = self.surface.get_stride()
        rows = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                b, g, r, a = data[y * stride + 4 * x: y * stride + 4 * x + 4]
                if a == 0:
                    row.append((0, 0, 0, 0))
                elif a == 255:
                    row.append((r, g, b, 255))
                else:
                    row.append((min(255, r * 255 // a), min(255, g * 255 // a), min(255, b * 255 // a), a))
            rows.append(row)
        return rows


def write_bmp(path, rows):
    """A bottom-up 24-bit BMP of rows of (r, g, b) tuples."""
    height = len(rows)
    width = len(rows[0])
    padding = (4 - width * 3 % 4) % 4
    body = bytearray()
    for row in reversed(rows):
        for r, g, b in row:
            body += bytes((b, g, r))
        body += bytes(padding)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path, "wb") as file:
        file.write(header + info + body)


def save(folder, name, picture, alpha=False, mouse=None):
    """Writes the picture, its alpha mask when asked, and a mouse mask from a rectangle (x, y, width, height)."""
    rows = picture.pixels()
    write_bmp(os.path.join(folder, name + ".bmp"), [[pixel[:3] for pixel in row] for row in rows])
    if alpha:
        write_bmp(os.path.join(folder, name + "_mask.bmp"), [[(p[3],) * 3 for p in row] for row in rows])
    if mouse:
        x0, y0, width, height = mouse
        white = (255, 255, 255)
        black = (0, 0, 0)
        mask = [[white if x0 <= x < x0 + width and y0 <= y < y0 + height else black for x in range(picture.width)]
                for y in range(picture.height)]
        write_bmp(os.path.join(folder, name + "_mouse_mask.bmp"), mask)


def rounded_rectangle(context, x, y, width, height, radius):
    context.new_sub_path()
    context.arc(x + width - radius, y + radius, radius, -math.pi / 2, 0)
    context.arc(x + width - radius, y + height - radius, radius, 0, math.pi / 2)
    context.arc(x + radius, y + height - radius, radius, math.pi / 2, math.pi)
    context.arc(x + radius, y + radius, radius, math.pi, 3 * math.pi / 2)
    context.close_path()


def text(context, string, x, y, size, colour, align="left", bold=False, spacing=0.0, face=FONT):
    """Draws a line of text whose baseline is at y; align says what x is: the left end, the centre or the right end."""
    context.select_font_face(face, cairo.FONT_SLANT_NORMAL,
                             cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    context.set_font_size(size)
    context.set_source_rgba(*rgb(colour))
    if not spacing:
        width = context.text_extents(string).x_advance
        context.move_to(round({"left": x, "center": x - width / 2, "right": x - width}[align]), y)
        context.show_text(string)
        return
    width = sum(context.text_extents(c).x_advance for c in string) + spacing * (len(string) - 1)
    start = {"left": x, "center": x - width / 2, "right": x - width}[align]
    for character in string:
        context.move_to(round(start), y)
        context.show_text(character)
        start += context.text_extents(character).x_advance + spacing


def vertical_gradient(y0, y1, top, bottom):
    gradient = cairo.LinearGradient(0, y0, 0, y1)
    gradient.add_color_stop_rgb(0, *rgb(top)[:3])
    gradient.add_color_stop_rgb(1, *rgb(bottom)[:3])
    return gradient


class Geometry:
    def __init__(self, variables):
        self.v = variables
        self.plot_x = variables["plot_x"]
        self.plot_y = variables["plot_y"]
        self.plot_width = variables["plot_width"]
        self.plot_height = variables["plot_height"]
        self.min_hz = variables["plot_min_hz"]
        self.max_hz = variables["plot_max_hz"]
        self.range_db = variables["plot_range_db"]

    def frequency_x(self, hertz):
        """The pixel column of a frequency, as the curve's logarithmic axis places it."""
        position = math.log(hertz / self.min_hz) / math.log(self.max_hz / self.min_hz)
        return self.plot_x + int(position * (self.plot_width - 1) + 0.5)

    def level_y(self, decibels):
        """The pixel row of a level on the graph, counted from the bottom as the grid counts it."""
        position = (decibels + self.range_db) / (2 * self.range_db)
        return self.plot_y + self.plot_height - 1 - int(position * (self.plot_height - 1) + 0.5)

    def fader_row(self, decibels):
        """The row of a fader's cap centre for a level, inside the track picture."""
        margin = self.v["fader_margin"]
        travel = FADER_SIZE[1] - 2 * margin - 1
        position = (decibels + 40) / 80
        return int(travel * (1 - position) + 0.5) + margin

    def band_x(self, band):
        return self.v["band_x"] + band * self.v["band_pitch"]

    def columns(self):
        """The left edge of every fader picture, Gain first."""
        return [self.v["gain_x"]] + [self.band_x(band) for band in range(9)]


def draw_panel(context, x0, y0, x1, y1, top=PANEL_TOP, bottom=PANEL_BOTTOM):
    rounded_rectangle(context, x0 + 0.5, y0 + 0.5, x1 - x0 - 1, y1 - y0 - 1, 6)
    context.set_source(vertical_gradient(y0, y1, top, bottom))
    context.fill_preserve()
    context.set_source_rgba(*rgb(PANEL_BORDER))
    context.set_line_width(1)
    context.stroke()
    context.move_to(x0 + 6, y0 + 1.5)
    context.line_to(x1 - 6, y0 + 1.5)
    context.set_source_rgba(*rgb(PANEL_LIGHT))
    context.stroke()


def draw_background(geometry, width, height):
    picture = Picture(width, height)
    c = picture.context
    c.set_source(vertical_gradient(0, height, WINDOW_TOP, WINDOW_BOTTOM))
    c.paint()

    # Title bar.
    c.rectangle(0, 0, width, 40)
    c.set_source_rgba(*rgb(HEADER))
    c.fill()
    c.rectangle(0, 40, width, 1)
    c.set_source_rgba(*rgb((0x0E, 0x10, 0x13)))
    c.fill()
    text(c, "TESSEL EQ", 20, 27, 17, (0xE3, 0xE7, 0xEC), bold=True, spacing=1.6)
    text(c, "LINEAR-PHASE EQUALIZER", 138, 26, 9, TEXT_FAINT, spacing=1.2)
    # A hair between the edit buttons and the file buttons.
    c.rectangle(geometry.v["load_x"] - 13, 13, 1, 16)
    c.set_source_rgba(*rgb(PANEL_BORDER))
    c.fill()

    draw_graph(c, geometry)

    # Fader panels.
    y0, y1 = PANEL_Y
    for x0, x1 in (GAIN_PANEL_X, BAND_PANEL_X, SWITCH_PANEL_X):
        draw_panel(c, x0, y0, x1, y1)
    fader_y = geometry.v["fader_y"]
    # The 0 dB guide through both fader panels, behind the faders.
    zero = fader_y + geometry.fader_row(0)
    for x0, x1 in (GAIN_PANEL_X, BAND_PANEL_X):
        c.rectangle(x0 + 6, zero, x1 - x0 - 12, 1)
        c.set_source_rgba(*rgb(LINE_FAINT))
        c.fill()
    # The scales: one beside the band faders, one beside Gain. A level below zero takes the hyphen-minus, as in the
    # read-outs: the system draws those in the ANSI code page, and not every code page has a minus sign.
    for level in range(-40, 41, 10):
        y = fader_y + geometry.fader_row(level) + 3.5
        label = "0" if level == 0 else "%+d" % level
        colour = TEXT if level == 0 else TEXT_DIM
        text(c, label, geometry.v["band_x"] - 6, y, 9, colour, align="right")
        text(c, label, geometry.v["gain_x"] + FADER_SIZE[0] + 3, y, 9, colour)
    # The read-out wells.
    for x in geometry.columns():
        rounded_rectangle(c, x - 6.5, geometry.v["readout_y"] - 0.5, 53, 17, 3)
        c.set_source_rgba(*rgb(PLOT))
        c.fill_preserve()
        c.set_source_rgba(*rgb(PANEL_BORDER))
        c.set_line_width(1)
        c.stroke()
    # The captions of the switches.
    centre = geometry.v["switch_x"] + SWITCH_SIZE[0] / 2
    text(c, "SHAPE", centre, geometry.v["shape_y"] - 9, 9, TEXT_DIM, align="center", spacing=1.2)
    text(c, "BYPASS", centre, geometry.v["bypass_y"] - 9, 9, TEXT_DIM, align="center", spacing=1.2)
    text(c, "Tarnwell", centre, y1 - 14, 9, TEXT_FAINT, align="center", spacing=1.1)
    return picture


def draw_graph(c, geometry):
    x0, y0, x1, y1 = GRAPH_PANEL
    draw_panel(c, x0, y0, x1, y1, PLOT, PLOT)
    top = geometry.plot_y
    bottom = geometry.plot_y + geometry.plot_height
    left = geometry.plot_x
    right = geometry.plot_x + geometry.plot_width
    # Frequency lines each decade step, stronger at the round numbers. The grid widget draws the level lines.
    for decade in (10, 100, 1000, 10000):
        for step in range(1, 10):
            hertz = decade * step
            if hertz < geometry.min_hz or hertz > geometry.max_hz:
                continue
            x = geometry.frequency_x(hertz)
            main = step in (1, 2, 5)
            c.rectangle(x, top, 1, geometry.plot_height)
            c.set_source_rgba(*rgb(LINE if main else LINE_FAINT))
            c.fill()
    for hertz, label in ((20, "20"), (50, "50"), (100, "100"), (200, "200"), (500, "500"), (1000, "1k"),
                         (2000, "2k"), (5000, "5k"), (10000, "10k"), (20000, "20k")):
        x = geometry.frequency_x(hertz)
        align = "left" if hertz == geometry.min_hz else "right" if hertz == geometry.max_hz else "center"
        text(c, label, x, bottom + 13, 9, TEXT_DIM, align=align)
    for level in range(-geometry.range_db, geometry.range_db + 1, 10):
        y = geometry.level_y(level) + 3.5
        label = "0" if level == 0 else "%+d" % level
        text(c, label, left - 7, y, 9, TEXT if level == 0 else TEXT_DIM, align="right")
    # The bands' frequencies, marked on the top edge of the plot.
    for hertz in BAND_HZ:
        x = geometry.frequency_x(hertz) + 0.5
        c.move_to(x - 3, top)
        c.line_to(x + 3, top)
        c.line_to(x, top + 4)
        c.close_path()
        c.set_source_rgba(*rgb(ACCENT, 0.55))
        c.fill()
    c.rectangle(left - 0.5, top - 0.5, right - left + 1, bottom - top + 1)
    c.set_source_rgba(*rgb(LINE))
    c.set_line_width(1)
    c.stroke()


def draw_fader_track(background, geometry, state):
    """The track of a fader: the panel behind it, the groove and the ticks. Opaque, so it needs no mask."""
    width, height = FADER_SIZE
    picture = Picture(width, height)
    c = picture.context
    c.set_source_surface(background.surface, -geometry.v["band_x"], -geometry.v["fader_y"])
    c.paint()
    tick = {"": (0x45, 0x4C, 0x56), "_hover": (0x5A, 0x62, 0x6D), "_focus": (0x5A, 0x62, 0x6D),
            "_disabled": (0x2C, 0x31, 0x38)}[state]
    zero = {"": (0x8A, 0x93, 0x9F), "_hover": (0xB0, 0xB8, 0xC2), "_focus": ACCENT_LIGHT,
            "_disabled": (0x3A, 0x40, 0x48)}[state]
    for level in range(-40, 41, 5):
        y = geometry.fader_row(level)
        length = 10 if level == 0 else 7 if level % 10 == 0 else 4
        colour = zero if level == 0 else tick if level % 10 == 0 else mix(tick, PANEL_BOTTOM, 0.4)
        c.set_source_rgba(*rgb(colour))
        c.rectangle(14 - length, y, length, 1)
        c.rectangle(26, y, length, 1)
        c.fill()
    # The groove, from end to end of the travel.
    top = geometry.fader_row(40) - 5
    bottom = geometry.fader_row(-40) + 6
    rounded_rectangle(c, 17.5, top + 0.5, 5, bottom - top - 1, 2.5)
    c.set_source_rgba(*rgb((0x0A, 0x0B, 0x0E)))
    c.fill_preserve()
    edge = {"": (0x2E, 0x33, 0x3B), "_hover": (0x3C, 0x43, 0x4D), "_focus": ACCENT,
            "_disabled": (0x24, 0x28, 0x2E)}[state]
    c.set_source_rgba(*rgb(edge, 0.7 if state == "_focus" else 1))
    c.set_line_width(1)
    c.stroke()
    return picture


def draw_fader_cap(state):
    """The cap of a fader, with a soft shadow; its centre line marks the value."""
    width, height = CAP_SIZE
    picture = Picture(width, height)
    c = picture.context
    body = {"": ((0x50, 0x57, 0x61), (0x31, 0x36, 0x3D)), "_hover": ((0x5E, 0x66, 0x71), (0x39, 0x3F, 0x47)),
            "_focus": ((0x5E, 0x66, 0x71), (0x39, 0x3F, 0x47)),
            "_disabled": ((0x31, 0x35, 0x3B), (0x26, 0x29, 0x2E))}[state]
    line = {"": (0xEC, 0xEF, 0xF2), "_hover": (0xFF, 0xFF, 0xFF), "_focus": ACCENT_LIGHT,
            "_disabled": (0x5A, 0x61, 0x6B)}[state]
    # Shadow.
    rounded_rectangle(c, 2, 2, width - 4, height - 2, 4)
    c.set_source_rgba(0, 0, 0, 0.45)
    c.fill()
    rounded_rectangle(c, 3.5, 0.5, width - 7, height - 2, 3)
    c.set_source(vertical_gradient(0, height - 2, *body))
    c.fill_preserve()
    c.set_source_rgba(*rgb(ACCENT if state == "_focus" else (0x1A, 0x1D, 0x21), 1))
    c.set_line_width(1)
    c.stroke()
    # Highlight along the top edge and ridges above and below the centre line.
    c.rectangle(6, 1.5, width - 12, 1)
    c.set_source_rgba(1, 1, 1, 0.10 if state != "_disabled" else 0.04)
    c.fill()
    for row in (5, 15):
        c.rectangle(8, row, width - 16, 1)
        c.set_source_rgba(0, 0, 0, 0.28)
        c.fill()
        c.rectangle(8, row + 1, width - 16, 1)
        c.set_source_rgba(1, 1, 1, 0.07)
        c.fill()
    c.rectangle(5, (height - 1) // 2, width - 10, 1)
    c.set_source_rgba(*rgb(line))
    c.fill()
    return picture


def button_face(c, width, height, state, lit=None):
    """The body of a button in a state; lit is the colour of an active face, if any."""
    fill = {"": (0x26, 0x2A, 0x31), "_hover": (0x2F, 0x34, 0x3C), "_focus": (0x2F, 0x34, 0x3C),
            "_pushed": (0x1A, 0x1D, 0x22), "_disabled": (0x1F, 0x22, 0x27)}[state]
    border = {"": (0x38, 0x3E, 0x47), "_hover": (0x4A, 0x51, 0x5B), "_focus": ACCENT,
              "_pushed": (0x2A, 0x2E, 0x35), "_disabled": (0x27, 0x2B, 0x31)}[state]
    rounded_rectangle(c, 0.5, 0.5, width - 1, height - 1, 4)
    if state == "_pushed":
        c.set_source_rgba(*rgb(fill))
    else:
        c.set_source(vertical_gradient(0, height, mix(fill, (255, 255, 255), 0.04), fill))
    c.fill_preserve()
    c.set_source_rgba(*rgb(border))
    c.set_line_width(1)
    c.stroke()
    if state not in ("_pushed", "_disabled"):
        c.rectangle(4, 1.5, width - 8, 1)
        c.set_source_rgba(1, 1, 1, 0.06)
        c.fill()


def ink(state):
    return {"": (0xC9, 0xCE, 0xD6), "_hover": (0xFF, 0xFF, 0xFF), "_focus": (0xFF, 0xFF, 0xFF),
            "_pushed": (0xAE, 0xB4, 0xBD), "_disabled": (0x4A, 0x50, 0x59)}[state]


def draw_tool_button(name, state):
    width = TOOL_BUTTONS[name]
    height = 24
    picture = Picture(width, height)
    c = picture.context
    button_face(c, width, height, state)
    shift = 1 if state == "_pushed" else 0
    c.set_source_rgba(*rgb(ink(state)))
    c.set_line_width(1.6)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    cx, cy = width / 2, height / 2 + shift
    if name in ("undo", "redo"):
        c.save()
        if name == "redo":
            c.translate(width, 0)
            c.scale(-1, 1)
        # A hook that turns back to the left, with its arrow head.
        c.move_to(cx - 5, cy - 2.5)
        c.line_to(cx + 2, cy - 2.5)
        c.curve_to(cx + 7, cy - 2.5, cx + 7, cy + 5.5, cx + 2, cy + 5.5)
        c.line_to(cx - 1, cy + 5.5)
        c.stroke()
        c.move_to(cx - 7.5, cy - 2.5)
        c.line_to(cx - 3, cy - 6.5)
        c.line_to(cx - 3, cy + 1.5)
        c.close_path()
        c.fill()
        c.restore()
    elif name == "menu":
        for dy in (-4, 0, 4):
            c.move_to(cx - 6, cy + dy + 0.5)
            c.line_to(cx + 6, cy + dy + 0.5)
        c.stroke()
    else:
        text(c, "Load" if name == "load" else "Save", cx, cy + 4, 11, ink(state), align="center")
    return picture


def draw_switch(name, state):
    """Two frames one above the other: the switch at its first value, then at its second."""
    width, height = SWITCH_SIZE
    picture = Picture(width, 2 * height)
    c = picture.context
    for frame in range(2):
        c.save()
        c.translate(0, frame * height)
        button_face(c, width, height, state)
        shift = 1 if state == "_pushed" else 0
        disabled = state == "_disabled"
        if name == "shape":
            halves = (("Notch", 0), ("Sym", width // 2))
            for index, (label, x) in enumerate(halves):
                active = index == frame
                if active:
                    rounded_rectangle(c, x + 2.5, 2.5, width // 2 - 5, height - 5, 3)
                    colour = mix(ACCENT, PANEL_BOTTOM, 0.78 if not disabled else 0.92)
                    c.set_source_rgba(*rgb(colour))
                    c.fill()
                colour = (ACCENT_LIGHT if not disabled else (0x4A, 0x6A, 0x70)) if active else \
                    mix(ink(state), PANEL_BOTTOM, 0.45)
                text(c, label, x + width / 4, height / 2 + 4 + shift, 10, colour, align="center")
            c.rectangle(width // 2, 6, 1, height - 12)
            c.set_source_rgba(*rgb(PANEL_BORDER))
            c.fill()
        else:
            on = frame == 1
            lamp_x, lamp_y = 12, height / 2 + shift
            if on:
                glow = cairo.RadialGradient(lamp_x, lamp_y, 0, lamp_x, lamp_y, 9)
                glow.add_color_stop_rgba(0, *rgb(WARM)[:3], 0.15 if disabled else 0.45)
                glow.add_color_stop_rgba(1, *rgb(WARM)[:3], 0)
                c.set_source(glow)
                c.arc(lamp_x, lamp_y, 9, 0, 2 * math.pi)
                c.fill()
                c.arc(lamp_x, lamp_y, 3.5, 0, 2 * math.pi)
                c.set_source_rgba(*rgb(mix(WARM, PANEL_BOTTOM, 0.55) if disabled else WARM))
                c.fill()
            else:
                # An unlit lamp: a dark hollow with a rim.
                c.arc(lamp_x, lamp_y, 3.5, 0, 2 * math.pi)
                c.set_source_rgba(*rgb((0x12, 0x14, 0x18)))
                c.fill_preserve()
                c.set_source_rgba(*rgb((0x3A, 0x40, 0x48) if disabled else (0x58, 0x60, 0x6B)))
                c.set_line_width(1)
                c.stroke()
            colour = (WARM if not disabled else mix(WARM, PANEL_BOTTOM, 0.6)) if on else ink(state)
            text(c, "Bypassed" if on else "Bypass", 21, height / 2 + 4 + shift, 9.5, colour)
        c.restore()
    return picture


def draw_band_marker(geometry):
    """A soft vertical line, three columns either side of its centre, over the plot's height."""
    width, height = 7, geometry.plot_height
    picture = Picture(width, height)
    c = picture.context
    glow = cairo.LinearGradient(0, 0, width, 0)
    glow.add_color_stop_rgba(0, *rgb(ACCENT)[:3], 0)
    glow.add_color_stop_rgba(0.5, *rgb(ACCENT)[:3], 0.14)
    glow.add_color_stop_rgba(1, *rgb(ACCENT)[:3], 0)
    c.rectangle(0, 0, width, height)
    c.set_source(glow)
    c.fill()
    c.rectangle(3, 0, 1, height)
    c.set_source_rgba(*rgb(ACCENT_LIGHT, 0.45))
    c.fill()
    c.move_to(0, 0)
    c.line_to(7, 0)
    c.line_to(3.5, 5)
    c.close_path()
    c.set_source_rgba(*rgb(ACCENT_LIGHT))
    c.fill()
    return picture


def response(settings, hertz):
    """The curve that the skin's formula draws, for the preview."""
    bypass, gain, bands, shape = settings
    if bypass:
        return 0.0
    joins = [min(max((hertz - BAND_HZ[k]) / (BAND_HZ[k + 1] - BAND_HZ[k]), 0), 1) for k in range(8)]
    sym = bands[0] + sum((bands[k + 1] - bands[k]) * joins[k] for k in range(8))
    factors = [10 ** (b / 20) for b in bands]
    notch = 20 * math.log10(factors[0] + sum((factors[k + 1] - factors[k]) * joins[k] for k in range(8)))
    return gain + (sym if shape else notch)


def draw_preview(path, geometry, background, folder, settings):
    """The editor as the widgets would draw it, in the normal state, with the given settings."""
    bypass, gain, bands, shape = settings
    picture = Picture(background.width, background.height)
    c = picture.context
    c.set_source_surface(background.surface, 0, 0)
    c.paint()
    # Grid lines of the level axis, the 0 dB and 1 kHz origin lines.
    left, top = geometry.plot_x, geometry.plot_y
    for level in range(-geometry.range_db, geometry.range_db + 1, 5):
        colour = (0x3E, 0x46, 0x51) if level == 0 else LINE if level % 10 == 0 else (0x1A, 0x1E, 0x24)
        c.rectangle(left, geometry.level_y(level), geometry.plot_width, 1)
        c.set_source_rgba(*rgb(colour))
        c.fill()
    c.rectangle(geometry.frequency_x(1000), top, 1, geometry.plot_height)
    c.set_source_rgba(*rgb((0x3E, 0x46, 0x51)))
    c.fill()
    # The mouse is over the 3 kHz fader.
    c.set_source_surface(load_bmp(folder, "band_marker"), geometry.frequency_x(3000) - 3, top)
    c.paint()
    c.save()
    c.rectangle(left, top, geometry.plot_width, geometry.plot_height)
    c.clip()
    width = geometry.plot_width - 1
    height = geometry.plot_height - 1

    def row(hertz):
        return height - (response(settings, hertz) + geometry.range_db) / (2 * geometry.range_db) * height

    def hertz_at(column):
        return geometry.min_hz * (geometry.max_hz / geometry.min_hz) ** (column / width)

    base = top + height / 2
    for column in range(geometry.plot_width):
        c.rectangle(left + column, min(base, top + row(hertz_at(column))), 1, abs(top + row(hertz_at(column)) - base))
    c.set_source_rgba(*rgb(ACCENT, 0.16))
    c.fill()
    for column in range(geometry.plot_width):
        c.line_to(left + column, top + row(hertz_at(column)))
    c.set_source_rgba(*rgb((0x5F, 0xD0, 0xDD)))
    c.set_line_width(1.2)
    c.stroke()
    c.restore()
    # Faders, read-outs and names.
    names = ["Gain", "80 Hz", "160 Hz", "320 Hz", "640 Hz", "1.5 kHz", "3 kHz", "5 kHz", "10 kHz", "16 kHz"]
    for x, name, level in zip(geometry.columns(), names, [gain] + bands):
        c.set_source_surface(load_bmp(folder, "fader_track"), x, geometry.v["fader_y"])
        c.paint()
        cap_y = geometry.v["fader_y"] + geometry.fader_row(level) - (CAP_SIZE[1] - 1) // 2
        c.set_source_surface(load_bmp(folder, "fader_cap"), x, cap_y)
        c.paint()
        centre = x + FADER_SIZE[0] / 2
        # The system draws these at run time, in a line 13 pixels high.
        text(c, name, centre, geometry.v["name_y"] + 11, 10.8, (0x9A, 0xA3, 0xAE), align="center", face="Tahoma")
        text(c, "%+.1f dB" % level, centre, geometry.v["readout_y"] + 12, 10.0, (0xC4, 0xCA, 0xD3), align="center",
             face="Tahoma")
    for name in TOOL_BUTTONS:
        c.set_source_surface(load_bmp(folder, name), geometry.v[name + "_x"], geometry.v["tool_y"])
        c.paint()
    for name, value in (("shape", shape), ("bypass", bypass)):
        c.save()
        c.rectangle(geometry.v["switch_x"], geometry.v[name + "_y"], *SWITCH_SIZE)
        c.clip()
        c.set_source_surface(load_bmp(folder, name), geometry.v["switch_x"],
                             geometry.v[name + "_y"] - value * SWITCH_SIZE[1])
        c.paint()
        c.restore()
    picture.surface.write_to_png(path)


def load_bmp(folder, name):
    """A picture written by this script, with its alpha mask when it has one, as a cairo surface."""
    def read(path):
        with open(path, "rb") as file:
            data = file.read()
        offset, = struct.unpack_from("<I", data, 10)
        width, height = struct.unpack_from("<ii", data, 18)
        stride = (width * 3 + 3) // 4 * 4
        return [[data[offset + (height - 1 - y) * stride + 3 * x: offset + (height - 1 - y) * stride + 3 * x + 3]
                 for x in range(width)] for y in range(height)]
    colours = read(os.path.join(folder, name + ".bmp"))
    mask_path = os.path.join(folder, name + "_mask.bmp")
    alphas = read(mask_path) if os.path.exists(mask_path) else None
    height, width = len(colours), len(colours[0])
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    data = surface.get_data()
    stride = surface.get_stride()
    for y in range(height):
        for x in range(width):
            b, g, r = colours[y][x]
            a = alphas[y][x][1] if alphas else 255
            data[y * stride + 4 * x: y * stride + 4 * x + 4] = bytes((b * a // 255, g * a // 255, r * a // 255, a))
    surface.mark_dirty()
    return surface


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("skin")
    parser.add_argument("folder")
    parser.add_argument("--preview")
    arguments = parser.parse_args()
    geometry = Geometry(read_geometry(arguments.skin))
    folder = arguments.folder
    os.makedirs(folder, exist_ok=True)

    background = draw_background(geometry, 760, 420)
    save(folder, "background", background)
    save(folder, "band_marker", draw_band_marker(geometry), alpha=True)
    for state in ("", "_hover", "_focus", "_disabled"):
        save(folder, "fader_track" + state, draw_fader_track(background, geometry, state))
        save(folder, "fader_cap" + state, draw_fader_cap(state), alpha=True, mouse=(3, 0, CAP_SIZE[0] - 6, 19))
    for state in STATES:
        for name, width in TOOL_BUTTONS.items():
            save(folder, name + state, draw_tool_button(name, state), alpha=True, mouse=(0, 0, width, 24))
        for name in ("shape", "bypass"):
            save(folder, name + state, draw_switch(name, state), alpha=True, mouse=(0, 0, SWITCH_SIZE[0], 52))
    if arguments.preview:
        settings = (0, 1.5, [3.0, 4.5, 1.0, -2.5, -4.0, -1.0, 2.0, 5.5, 6.0], 1)
        draw_preview(arguments.preview, geometry, background, folder, settings)
    return 0


if __name__ == "__main__":
    sys.exit(main())
