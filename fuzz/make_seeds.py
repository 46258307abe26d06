#!/usr/bin/env python3
"""Writes the binary seed inputs of the message_encoder and usb_transfer targets from valid
programs. Their inputs are read with FuzzedDataProvider, which takes integers from the end of
the input (first taken = last byte, most significant first) and byte strings from the front."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


class Input:
    def __init__(self):
        self.front = b""
        self.back = []  # in the order taken

    def integer(self, value, size):
        # A multi-byte integer is taken byte by byte from the end, most significant first.
        self.back.extend(value.to_bytes(size, "big"))

    def bytes(self, data):
        self.front += data

    def build(self):
        return self.front + bytes(reversed(self.back))


def field24(value):
    return value.to_bytes(4, "big")[1:]


def program_record(intervals):
    body = bytes([len(intervals) & 0xFF])
    for days, start, stop, on, off in intervals:
        body += field24(((days << 16) | start // 1000) & 0xFFFFFF)
        body += field24(((0xFE << 16) | stop // 1000) & 0xFFFFFF)
        body += struct.pack(">II", on, (off - on) & 0xFFFFFFFF)
    record = bytes([(1 + 14 * len(intervals)) & 0xFF]) + body
    record += bytes([sum(record) & 0xFF])
    message = bytes([0x57, 0, 0x90]) + record
    message = bytearray(message)
    message[1] = (len(message) - 2) & 0xFF
    return bytes(message) + bytes([sum(message[1:]) & 0xFF])


H, M, S = 3600000, 60000, 1000
WORKDAY = [(0x7C, 6 * H, 18 * H, 30 * S, 15 * M)]
WEEK = [(0x14, 6 * H, 18 * H, 30 * S, 15 * M), (0x80, 20 * H, 2 * H, M, H), (0x02, 12 * H, 13 * H, 5 * S, M)]


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as file:
        file.write(data)


def encoder_simple(program_type, values):
    seed = Input()
    seed.integer(1, 1)  # Simple
    seed.integer(program_type, 4)
    for value in values:
        seed.integer(value, 4)
    seed.integer(0, 2)
    return seed.build()


def encoder_advanced(intervals, now_ms, day):
    seed = Input()
    seed.integer(0, 1)  # Advanced
    seed.integer(len(intervals), 1)
    for days, start, stop, on, off in intervals:
        seed.integer(days, 1)
        for value in (start, stop, on, off):
            seed.integer(value, 4)
    seed.integer(now_ms, 4)
    seed.integer(day, 1)
    return seed.build()


def transfer(program, sync_time, remotes):
    """remotes: (fault, fault_at) per remote, all plain remotes that open."""
    seed = Input()
    seed.integer(len(program), 2)
    seed.bytes(program)
    seed.integer(10 * H, 4)
    seed.integer(3, 1)
    seed.integer(1 if sync_time else 0, 1)
    seed.integer(len(remotes), 1)
    for fault, fault_at in remotes:
        seed.integer(200, 1)  # a remote, not another device
        seed.integer(fault, 1)
        seed.integer(fault_at, 1)
        seed.integer(ord("K"), 1)
        seed.integer(ord("O"), 1)
        seed.integer(0, 1)
        seed.integer(0, 1)
    return seed.build()


values = (10 * S, 15 * M, 6 * H, 18 * H, 15 * M, 30 * S)
write("message_encoder", "test_run", encoder_simple(0, values))
write("message_encoder", "pause", encoder_simple(1, values))
write("message_encoder", "timing", encoder_simple(2, values))
write("message_encoder", "disable", encoder_simple(3, values))
write("message_encoder", "advanced_week", encoder_advanced(WEEK, 10 * H, 0x08))
write("message_encoder", "advanced_eight", encoder_advanced(WORKDAY * 8, 23 * H, 0x80))

write("usb_transfer", "timing_one_remote", transfer(program_record(WORKDAY), True, [(0, 0)]))
write("usb_transfer", "week_two_remotes", transfer(program_record(WEEK), True, [(0, 0), (3, 1)]))
write("usb_transfer", "eight_intervals_refused", transfer(program_record(WORKDAY * 8), False, [(1, 2), (0, 0)]))
write("usb_transfer", "disable_vanishing", transfer(program_record([]), True, [(4, 0), (2, 0)]))
