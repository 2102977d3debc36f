"""Pictures, sounds, the icon and the cursor of the sample CD, drawn here so
that no binary file lives in the source tree."""
import math
import os
import struct
import subprocess
import wave

# Flag colours per language folder: drawn into the page backgrounds.
FLAGS = {
    "English": [(0, 36, 125), (207, 20, 43), (255, 255, 255)],
    "German": [(0, 0, 0), (221, 0, 0), (255, 206, 0)],
    "French": [(0, 85, 164), (255, 255, 255), (239, 65, 53)],
}


def bmp24(width, height, pixel):
    """A bottom-up 24-bit BMP; pixel(x, y) gives (r, g, b) with y from the top."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - width * 3)
        rows.append(bytes(row))
    bits = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(bits), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    return header + info + bits


def bmp8(width, height, palette, index):
    """A bottom-up 8-bit BMP with a colour table of len(palette) entries (colours-used set)."""
    stride = (width + 3) & ~3
    bits = b"".join(bytes(index(x, y) for x in range(width)) + bytes(stride - width)
                    for y in range(height - 1, -1, -1))
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 54 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(bits), 2835, 2835, len(palette), 0)
    return header + info + table + bits


# The CD's name in the header of every page, per language folder.
SUBTITLES = {"English": "Setup CD", "German": "Installations-CD", "French": "CD d'installation"}
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def with_title(bmp, language):
    """The background with the product's name and the CD's subtitle written
    into its header by ImageMagick; the plain picture where it cannot."""
    if not os.path.exists(FONT):
        return bmp
    try:
        done = subprocess.run(
            ["convert", "bmp:-", "-font", FONT, "-fill", "white", "-pointsize", "26",
             "-annotate", "+24+38", "Oskarin QuickScan", "-fill", "#ffd070", "-pointsize", "13",
             "-annotate", "+26+60", SUBTITLES.get(language, SUBTITLES["English"]),
             "-type", "TrueColor", "BMP3:-"], input=bmp, capture_output=True, check=True, timeout=60)
    except (OSError, subprocess.SubprocessError):
        return bmp
    return done.stdout


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def background(language):
    top, bottom = (24, 58, 110), (214, 226, 242)
    flag = FLAGS.get(language, FLAGS["English"])

    def pixel(x, y):
        if y < 70:
            if 540 <= x < 588 and 14 <= y < 50:  # the language's flag
                return flag[min(2, (y - 14) // 12)] if language == "German" else flag[min(2, (x - 540) // 16)]
            return mix(top, (40, 90, 160), x / 600)
        if y < 74:
            return (250, 180, 40)
        return mix((245, 248, 252), bottom, (y - 74) / 430)
    return bmp24(600, 504, pixel)


def face(width, height, colour, state):
    """A button face: normal (0), pressed (1), hover (2)."""
    light = mix(colour, (255, 255, 255), 0.55 if state == 2 else 0.35)
    dark = mix(colour, (0, 0, 0), 0.45 if state == 1 else 0.15)

    def pixel(x, y):
        if x in (0, width - 1) or y in (0, height - 1):
            return mix(colour, (0, 0, 0), 0.6)
        t = y / max(1, height - 1)
        return mix(dark, light, t) if state == 1 else mix(light, dark, t)
    return bmp24(width, height, pixel)


def symbol_face(width, height, colour, state, shape):
    def pixel(x, y):
        cx, cy = (width - 1) / 2, (height - 1) / 2
        r = min(width, height) / 2 - 1
        inside = (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        if not inside:
            return (255, 255, 255)
        u, v = (x - cx) / r, (y - cy) / r
        mark = False
        if shape == "x":
            mark = abs(abs(u) - abs(v)) < 0.22 and abs(u) < 0.6
        elif shape == "back":
            mark = (abs(v) < 0.15 and -0.55 < u < 0.55) or (u < 0 and abs(abs(v) - (u + 0.55)) < 0.18 and u > -0.6)
        elif shape == "folder":
            mark = -0.5 < u < 0.6 and -0.2 < v < 0.45 or (-0.5 < u < 0 and -0.35 < v <= -0.2)
        shade = {0: 0.0, 1: -0.3, 2: 0.3}[state]
        c = mix(colour, (255, 255, 255) if shade > 0 else (0, 0, 0), abs(shade))
        return (255, 255, 255) if mark else c
    return bmp24(width, height, pixel)


def check_picture(kind):
    """16 x 16 check pictures of the software list."""
    box = {"StandardInstall": (200, 200, 200), "CustomGarayedout": (215, 215, 215), "CustomFALSE": (255, 255, 255),
           "CustomTRUE": (255, 255, 255), "MustInstall": (255, 236, 236)}[kind]
    tick = {"StandardInstall": (90, 90, 90), "CustomGarayedout": (160, 160, 160), "CustomTRUE": (0, 120, 0),
            "MustInstall": (190, 0, 0)}.get(kind)

    def pixel(x, y):
        if x in (1, 14) or y in (1, 14):
            return (70, 70, 70)
        if x < 1 or x > 14 or y < 1 or y > 14:
            return (255, 255, 255)
        if tick and ((4 <= x <= 7 and y == x + 3) or (7 <= x <= 11 and y == 17 - x) or
                     (4 <= x <= 7 and y == x + 2) or (7 <= x <= 11 and y == 16 - x)):
            return tick
        return box
    return bmp24(16, 16, pixel)


def languages_picture():
    palette = [(255, 255, 255), (30, 90, 170), (90, 170, 90), (20, 40, 80)]

    def index(x, y):
        d = math.hypot(x - 15.5, y - 10.5)
        if d > 10:
            return 0
        if d > 9:
            return 3
        return 2 if (x * 7 + y * 3) % 11 < 4 else 1
    return bmp8(32, 21, palette, index)


def finish_picture():
    def pixel(x, y):
        c = mix((30, 70, 140), (150, 190, 235), y / 234)
        if 30 <= y <= 80 and (abs(y - (x + 28)) < 4 and 20 <= x <= 45 or abs(y - (125 - x)) < 4 and 45 <= x <= 95):
            return (255, 255, 255)
        return c
    return bmp24(117, 234, pixel)


def language_pictures(language):
    """Every picture of a language folder, by file name."""
    files = {"BackGround.bmp": with_title(background(language), language), "Languages.bmp": languages_picture(),
             "FinishIcon.bmp": finish_picture()}
    wide = {"installSW": (30, 100, 180), "InstallAcrobat": (170, 40, 40), "BrowseCD": (40, 130, 90),
            "ViewDoc": (120, 80, 160), "InstallSTD": (30, 100, 180), "InstallCtm": (40, 130, 90),
            "InstallCompact": (120, 80, 160), "Install": (200, 120, 20), "Manual": (30, 100, 180),
            "FAQ": (40, 130, 90)}
    for name, colour in wide.items():
        for state in range(3):
            files[f"{name}_{state}.bmp"] = face(167, 24, colour, state)
    files["InstallAcrobat_3.bmp"] = face(167, 24, (150, 150, 150), 0)
    for name, colour, shape in (("ExitLogo", (190, 30, 30), "x"), ("BackLogo", (30, 120, 60), "back"),
                                ("BrowseIcon", (200, 150, 20), "folder")):
        for state in range(3):
            files[f"{name}_{state}.bmp"] = symbol_face(29, 23, colour, state, shape)
    for kind in ("StandardInstall", "CustomGarayedout", "CustomFALSE", "CustomTRUE", "MustInstall"):
        files[kind + ".bmp"] = check_picture(kind)
    return files


def icon_image(width, height, pixel):
    """BITMAPINFOHEADER + 32-bit BGRA pixels + AND mask, as icons and cursors hold them."""
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    mask = bytearray()
    for y in range(height - 1, -1, -1):
        bits = 0
        for x in range(width):
            rgba = pixel(x, y)
            xor += bytes((rgba[2], rgba[1], rgba[0], rgba[3]))
            if rgba[3] == 0:
                bits |= 1 << (31 - x)
        mask += struct.pack(">I", bits)
    return info + bytes(xor) + bytes(mask)


def install_icon():
    def pixel(x, y):
        d = math.hypot(x - 15.5, y - 15.5)
        if d > 15:
            return (0, 0, 0, 0)
        if 9 <= y <= 22 and 7 <= x <= 24:
            return (255, 255, 255, 255) if y in (12, 15, 18) and 10 <= x <= 21 else (230, 236, 245, 255)
        return mix((30, 80, 160), (90, 150, 220), y / 31) + (255,)
    image = icon_image(32, 32, pixel)
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, 1, 32, len(image), 22) + image


def hand_cursor():
    def pixel(x, y):
        finger = 5 <= x <= 9 and 1 <= y <= 14
        palm = 5 <= x <= 20 and 12 <= y <= 26
        knuckles = 10 <= x <= 20 and 9 <= y <= 12 and (x - 10) % 4 != 3
        if finger or palm or knuckles:
            edge = x in (5, 9) and y < 12 or x in (5, 20) or y in (1, 26)
            return (0, 0, 0, 255) if edge else (255, 255, 255, 255)
        return (0, 0, 0, 0)
    image = icon_image(32, 32, pixel)
    return struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, 7, 1, len(image), 22) + image


def tone(path, frequency, milliseconds):
    rate = 11025
    count = rate * milliseconds // 1000
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(rate)
        out.writeframes(bytes(int(128 + 60 * math.sin(2 * math.pi * frequency * i / rate) *
                                  (1 - i / count)) for i in range(count)))


def text_pdf(title, lines):
    """A one-page PDF (A5) of a title and lines of text in Helvetica, with the
    accented letters of code page 1252."""
    def literal(text):
        data = text.encode("cp1252")
        return b"(" + data.replace(b"\\", b"\\\\").replace(b"(", b"\\(").replace(b")", b"\\)") + b")"
    content = b"BT /F1 16 Tf 50 540 Td " + literal(title) + b" Tj ET\n"
    y = 505
    for line in lines:
        content += b"BT /F1 11 Tf 50 %d Td " % y + literal(line) + b" Tj ET\n"
        y -= 16
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 420 595] /Resources << /Font << /F1 5 0 R >> >> "
        b"/Contents 4 0 R >>",
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"endstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Title " + literal(title) + b" /Producer (sample CD build) >>",
    ]
    out = b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R /Info 6 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return out


def document_pdf(source):
    """The PDF of a document's text file: its first line is the title."""
    with open(source, encoding="utf-8") as f:
        lines = f.read().splitlines()
    return text_pdf(lines[0] if lines else "", [line for line in lines[1:]])
